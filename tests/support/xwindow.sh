# Shared set-up of the real-window scenarios (sourced, not run): a private home and runtime folder
# under a fresh work folder, a virtual X display of its own, and clean-up of everything started.
#   xwindow_own_network ARGS...  (before anything else, with the script's arguments) runs the script
#                         again in a network namespace of its own, where the local service's fixed
#                         ports never meet the machine's (a developer's running program). Where no
#                         namespace can be made, the run uses the machine's network one at a time and
#                         ends as skipped (code 77) when those ports are taken.
#   xwindow_setup NAME    makes $work, starts Xvfb on a free display, exports DISPLAY; processes whose
#                         pids are added to the array `pids` are ended (newest first) on exit
#   xwindow_scenario NAME PREFIX PROGRAM SERVICE_PROGRAM SHOTS
#                         xwindow_setup NAME for a scenario of the program with its local service: sets
#                         $program, $service_bin and $shots (made, the last failed run's PREFIX_failed*
#                         gone), and $failure_shot and $failure_logs under PREFIX_failed
#   wait_window PID TITLE prints the id of the process's visible window with exactly this title
#   wait_focus W          gives window W the keyboard (no window manager does) and waits up to 300
#                         looks until the X server says it has it; else fails
#   confirm_file_dialog PID DIALOG KNOWN KEY...
#                         confirms the file dialog DIALOG of process PID, its path typed, by Return
#                         sent with KEY... (e.g. xdotool key), and waits up to 300 looks for it to go;
#                         else fails. KNOWN: PID's visible windows before the path was typed
#   wait_line FILE REGEX  waits up to 30 s for a line of FILE (a harness's output) to match REGEX;
#                         returns 1 if none did
#   wait_pixel W X Y COLOUR WHAT
#                         waits up to 150 looks until the pixel at X Y of window W matches COLOUR (a
#                         regular expression on what `import ... txt:` writes: "srgb(r,g,b)", or a
#                         name such as "white"); else prints WHAT, saves the window to $failure_shot
#                         when that is set, and fails
#   xwindow_end PID       ends a process started by the script: TERM, then KILL if it is still there
#                         after $xwindow_end_grace seconds (default 10), so that no clean-up outlasts
#                         its bound on a loaded machine
# When the run fails and $failure_logs names a folder, the work folder's *.log files are copied there
# once everything started has ended.

xwindow_own_network() {
    [[ -z "${VELMORANT_OWN_NETWORK:-}" ]] || return 0
    if unshare -rn sh -c 'ip link set lo up' 2>/dev/null; then
        exec env VELMORANT_OWN_NETWORK=namespace unshare -rn bash -c 'ip link set lo up && exec bash "$@"' bash "$0" "$@"
    fi
    export VELMORANT_OWN_NETWORK=shared
    exec 9>"${TMPDIR:-/tmp}/velmorant-service-19197.lock"
    flock -w 300 9 || { echo "ports 19197/19198 stayed busy" >&2; exit 1; }
    local port
    for port in 19197 19198; do
        if (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then
            echo "SKIP: no network namespace can be made here (unshare -rn), and port $port is in use" \
                "(a running local service?)" >&2
            exit 77
        fi
    done
}

xwindow_setup() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-$1-XXXXXX")
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config \
        XDG_DATA_HOME=$work/home/.local/share
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    # No desktop language of the machine's: the program's first-run chooser presets the desktop's
    # language, and the scenarios expect it asked in the stored one (Spanish).
    export LANG=C.UTF-8
    unset LANGUAGE LC_ALL LC_MESSAGES
    # Under the sanitizer build: the X keyboard library's strndup of a length-bounded buffer trips
    # the strict string checks (a report about the system library, not ours); the rest stays on.
    if [[ -n "${ASAN_OPTIONS:-}" ]]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
    pids=()
    trap xwindow_cleanup EXIT
    # The server picks a free display itself and writes its number: parallel runs never collide.
    # -noreset: a program that relaunches itself connects as its old self leaves, which must not
    # meet a server resetting after its last client. -r: no key repeats itself; xdotool sends a key's
    # press and release apart, and on a loaded machine the release can come after the server's repeat
    # delay ("bruno" typed as "brunoooo"). Servers started at the same moment can race for one
    # display, and the loser ends: it is started again, up to three times.
    local n='' xvfb
    for _ in 1 2 3; do
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 3>"$work/display" >/dev/null 2>&1 &
        xvfb=$!
        pids+=("$xvfb")
        for _ in $(seq 1 300); do
            n=$(head -n 1 "$work/display" 2>/dev/null || true)
            [[ -n "$n" ]] && break
            xwindow_alive "$xvfb" || break
            sleep 0.05
        done
        [[ -n "$n" ]] && break
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        unset 'pids[${#pids[@]}-1]'
    done
    [[ -n "$n" ]] || { echo "the virtual display did not start" >&2; exit 1; }
    export DISPLAY=:$n
    for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
}

xwindow_scenario() {
    program=$(realpath "$3")
    service_bin=$(realpath "$4")
    shots=$5
    mkdir -p "$shots"
    rm -rf "$shots/$2"_failed*
    xwindow_setup "$1"
    failure_shot=$shots/$2_failed.png failure_logs=$shots/$2_failed_logs
}

# Whether the process runs (an ended child that was not waited for yet does not). Read by the shell
# itself: the clean-up asks this of each process many times, on machines where a fork is slow.
xwindow_alive() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    [[ -n "$stat" && "${stat%% *}" != Z ]]
}

xwindow_end() {
    local pid=$1 grace=${xwindow_end_grace:-10} _
    if kill "$pid" 2>/dev/null; then
        for _ in $(seq 1 $((grace * 20))); do
            xwindow_alive "$pid" || break
            sleep 0.05
        done
        xwindow_alive "$pid" && { echo "process $pid did not end within ${grace}s of TERM: killed" >&2; kill -KILL "$pid" 2>/dev/null; }
    fi
    wait "$pid" 2>/dev/null || true
}

xwindow_cleanup() {
    local status=$? i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        xwindow_end "${pids[i]}"
    done
    # A run.sh ended by a signal leaves its local service running (the next run would stop it): this
    # run's services, known by their state folder in the work folder, are ended here. One pgrep finds
    # the local services on the machine; each one's own arguments say whether its state is here.
    local pid args j left=()
    for pid in $(pgrep -f -- 'velmorant_localservice.* --state ' 2>/dev/null); do
        mapfile -d '' -t args 2>/dev/null <"/proc/$pid/cmdline" || continue
        for ((j = 1; j + 1 < ${#args[@]}; j++)); do
            [[ "${args[j]}" == --state && "${args[j + 1]}" == "$work/"* ]] || continue
            kill "$pid" 2>/dev/null && left+=("$pid")
            break
        done
    done
    for i in "${left[@]}"; do
        timeout 10 tail --pid="$i" -s 0.05 -f /dev/null 2>/dev/null || kill -KILL "$i" 2>/dev/null || true
    done
    if ((status != 0)) && [[ -n "${failure_logs:-}" ]]; then
        mkdir -p "$failure_logs"
        find "$work" -maxdepth 1 -name '*.log' -exec cp {} "$failure_logs/" \; 2>/dev/null || true
    fi
    rm -rf "$work"
}

wait_window() {
    local pid=$1 title=$2 w
    for _ in $(seq 1 300); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
            [[ "$(xdotool getwindowname "$w")" == "$title" ]] && { echo "$w"; return 0; }
        done
        kill -0 "$pid" 2>/dev/null || { echo "process ended before \"$title\" showed" >&2; return 1; }
        sleep 0.1
    done
    echo "no window \"$title\"" >&2
    return 1
}

wait_focus() {
    for _ in $(seq 1 300); do
        xdotool windowfocus "$1" 2>/dev/null || true
        [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
        sleep 0.1
    done
    echo "window $1 did not get the keyboard" >&2
    return 1
}

# A completion list (a window of its own over the dialog) takes the first Return and only closes; the
# second then confirms the dialog. The list may also open late, just before the Return, and take it
# unseen: a dialog still open once the looks are over gets its second Return then.
confirm_file_dialog() {
    local pid=$1 dialog=$2 known=$3 list=0 again=1 gone=0
    shift 3
    # The lists are taken whole first: a reader that stops at its first match could end the lister
    # early, which must not read as a window not shown.
    xwindow__visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
    xwindow__list() {
        local all others
        all=$(xwindow__visible)
        others=$(grep -vxF -e "$dialog" -e "${known:-$dialog}" <<<"$all" || true)
        [[ -n "$others" ]]
    }
    # Gone means missing from two looks in a row: a dialog can be unmapped for a moment as it changes.
    xwindow__gone() {
        local all
        all=$(xwindow__visible)
        if grep -qxF "$dialog" <<<"$all"; then gone=0; else ((++gone >= 2)); fi
    }
    xwindow__list && list=1
    "$@" Return
    for _ in $(seq 1 300); do
        xwindow__gone && return 0
        ((gone)) && { sleep 0.1; continue; }
        xwindow__list && list=1
        if ((list && again)) && ! xwindow__list; then
            "$@" Return # the completion list took the first Return
            again=0
        fi
        sleep 0.1
    done
    if ((again)); then
        echo "the file dialog is still open with no completion list seen: one more Return" >&2
        "$@" Return
        for _ in $(seq 1 300); do
            xwindow__gone && return 0
            sleep 0.1
        done
    fi
    echo "the file dialog stayed open after Return" >&2
    return 1
}

pixel() { import -window "$1" -crop 1x1+"$2"+"$3" txt:- 2>/dev/null | tail -n 1 || true; }

wait_pixel() {
    local w=$1 x=$2 y=$3 colour=$4 what=$5 p=
    for _ in $(seq 1 150); do
        p=$(pixel "$w" "$x" "$y")
        [[ "$p" =~ $colour ]] && return 0
        sleep 0.2
    done
    echo "$what (pixel at $x,$y: $p)" >&2
    [[ -z "${failure_shot:-}" ]] || import -window "$w" "$failure_shot" || true
    return 1
}

wait_line() {
    for _ in $(seq 1 300); do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
