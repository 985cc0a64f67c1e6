# The steps of scripts/run.sh and the service and lock bookkeeping behind them; sourced by it, not
# run. The steps share these variables with the run script:
#   root, caller_dir            the source tree (the current folder) and where the run was started
#   person_home                 --home DIR, or ""
#   program, service_bin        the programs to run
#   state                       the local service's state folder (the runner's own)
#   docs, ini, profile_lock     the documents folder, the settings file, the profile's lock
#   pids, users_holder, turn    what the run's end stops or lets go (see cleanup)
# shellcheck shell=bash
# shellcheck disable=SC2154 # root and caller_dir are set by the run script

usage() {
    echo "usage: scripts/run.sh [--home DIR]" >&2
    exit 2
}

# Sets person_home from the arguments ([--home DIR]).
parse_arguments() {
    person_home=
    while (($#)); do
        case $1 in
            --home)
                [[ $# -ge 2 && -n "$2" ]] || usage
                person_home=$2
                shift 2
                ;;
            *) usage ;;
        esac
    done
}

# The run's first words: a new user's registration asks for a code "sent to your email", which the
# local service does not mail. Said before anything else (the build's output comes next).
tell_where_codes_go() {
    local service_log=${XDG_DATA_HOME:-$HOME/.local/share}/Velmorant/service/service.log
    echo "Velmorant: with the local service (no [SERVICE] HOST in Documents/Velmorant/Configuration.ini),"
    echo "the validation code that registration says was sent to your email is not mailed: it is printed"
    echo "here, in this terminal, set apart between lines of '=', and kept in $service_log."
}

# Sets program and service_bin: the suite's built programs, or a release build made now.
build_programs() {
    if [[ -n "${VELMORANT_RUN_PROGRAMS:-}" ]]; then
        read -r program service_bin <<<"$VELMORANT_RUN_PROGRAMS"
        return 0
    fi
    bash scripts/install-deps.sh
    local build=$root/build-release
    # Warnings are shown but do not stop a person's build (the tests build with them as errors).
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANT_BUILD_BENCH=OFF -DVELMORANT_BUILD_TESTS=OFF \
        -DVELMORANT_WERROR=OFF >/dev/null
    cmake --build "$build" -j"${VELMORANT_JOBS:-$(nproc)}" --target VelmorantDesktop velmorant_localservice_main
    service_bin=$build/localservice/velmorant_localservice
    program=$build/shell/VelmorantDesktop
}

# Sets state, then with --home makes DIR the home folder of this run and its program.
become_person() {
    # The service's state belongs to the user who runs the script, whoever the program runs as.
    state=${XDG_DATA_HOME:-$HOME/.local/share}/Velmorant/service
    [[ -n "$person_home" ]] || return 0
    mkdir -p "$person_home"
    person_home=$(cd "$person_home" && pwd)
    export HOME=$person_home XDG_CONFIG_HOME=$person_home/.config XDG_DATA_HOME=$person_home/.local/share
}

# Sets docs, ini and profile_lock: the documents folder as the program finds it (the user's XDG
# documents folder, else ~/Documents).
find_documents_folder() {
    docs=$HOME/Documents
    local dirs=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs line value
    if [[ -f "$dirs" ]]; then
        line=$(grep -E '^XDG_DOCUMENTS_DIR=' "$dirs" || true)
        if [[ -n "$line" ]]; then
            value=${line#*=}
            value=${value//\"/}
            docs=${value//\$HOME/$HOME}
        fi
    fi
    ini=$docs/Velmorant/Configuration.ini
    profile_lock=$docs/Velmorant/VelmorantDesktop.lock
}

# Reads [SECTION] KEY from the settings file ("" when missing).
ini_get() {
    [[ -f "$ini" ]] || return 0
    awk -v s="$1" -v k="$2" '
        /^\[/ { in_s = (toupper($0) == "[" toupper(s) "]"); next }
        in_s { i = index($0, "="); if (i > 0 && toupper(substr($0, 1, i - 1)) == toupper(k)) { print substr($0, i + 1); exit } }
    ' "$ini"
}

# Makes the settings file's folder (Documents/Velmorant, 0700) and the file. When the documents
# folder cannot be written (read-only, or not this user's), says so, names the folder that refused,
# and ends the run.
prepare_settings_folder() {
    local folder
    folder=$(dirname "$ini")
    { mkdir -p "$folder" && chmod 700 "$folder" && touch "$ini"; } 2>/dev/null && return 0
    # The deepest folder on the way that exists is the one that refused.
    local refused=$folder
    while [[ ! -e "$refused" && "$refused" != / ]]; do refused=$(dirname "$refused"); done
    echo "The documents folder cannot be written: $refused (read-only, or not this user's)." >&2
    echo "Velmorant keeps its settings and local store in $folder." >&2
    exit 1
}

# Sets [SECTION] KEY=VALUE, adding the section or the key when missing.
ini_set() {
    prepare_settings_folder
    local tmp
    tmp=$(mktemp "$ini.XXXXXX")
    awk -v s="$1" -v k="$2" -v v="$3" '
        /^\[/ {
            if (in_s && !done) { print k "=" v; done = 1 }
            in_s = (toupper($0) == "[" toupper(s) "]"); seen = seen || in_s; print; next
        }
        in_s { i = index($0, "="); if (i > 0 && toupper(substr($0, 1, i - 1)) == toupper(k)) { if (!done) print k "=" v; done = 1; next } }
        { print }
        END { if (!seen) { print "[" s "]"; print k "=" v } else if (in_s && !done) print k "=" v }
    ' "$ini" >"$tmp"
    chmod 600 "$tmp"
    mv "$tmp" "$ini"
}

# Locks. Every run whose program uses the local service holds users.lock shared until it and its
# program (with every "Close session" relaunch) have ended; starting and stopping the service take turns
# on owner.lock. No process of this script keeps a lock descriptor that a child could inherit: each lock
# is held by a flock process made for it, which opened the file itself and ends with what it stands
# for, so a run killed with -9 (or whose terminal closes) leaves no hold behind that outlives its program.

# Sets `holders` to the pids that hold a flock on FILE (waiters left out), read from /proc/locks. The
# kernel makes that list afresh for each read, so a read made while other processes take and drop
# locks can miss a line: the list is read in one go, and an empty answer is read once more a moment
# later before it counts.
lock_holders() {
    holders=()
    [[ -e "$1" ]] || return 0
    local inode line locks try
    inode=$(stat -c %i "$1")
    for try in 1 2; do
        locks=$(cat /proc/locks)
        while read -r line; do
            [[ "$line" =~ ^[0-9]+:\ +FLOCK\ +ADVISORY\ +(READ|WRITE)\ +([0-9]+)\ +[0-9a-f]+:[0-9a-f]+:${inode}\  ]] &&
                holders+=("${BASH_REMATCH[2]}")
        done <<<"$locks"
        ((${#holders[@]} > 0 || try == 2)) && break
        sleep 0.05
    done
    return 0
}
lock_held() {
    lock_holders "$1"
    ((${#holders[@]} > 0))
}
# hold_lock "FLOCK_OPTIONS" FILE UNTIL: starts a holder of FILE's flock (-s shared or -x exclusive, -n to
# give up at once when taken) that lasts until UNTIL: "run" (this run's end, however it ends: the
# holder dies with it) or "program" (this run's end and then, while the profile's lock is held, its
# program's with every relaunch). Sets held_by to the holder's pid, or to "" when it gave up. The
# holder says on a pipe when it has the lock (and the pipe ends with no word when it gave up): no
# polling.
hold_lock() {
    local options=$1 file=$2 until=$3 holder ready
    # shellcheck disable=SC2086 # options are words
    if [[ "$until" == run ]]; then
        exec {ready}< <(exec setpriv --pdeathsig KILL flock $options -o "$file" \
            setpriv --pdeathsig KILL sh -c 'echo; exec sleep infinity')
    else
        exec {ready}< <(exec flock $options -o "$file" bash -c '
            echo
            exec >/dev/null
            tail --pid="$1" -s 0.2 -f /dev/null
            flock -s "$2" true' holder "$$" "$profile_lock")
    fi
    holder=$!
    held_by=
    if read -r -u "$ready" _; then
        held_by=$holder
    else
        wait "$holder" 2>/dev/null || true
    fi
    exec {ready}<&-
}
end_holder() {
    [[ -n "$1" ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# True while a run other than this one (or the program of a run that has ended) uses the service.
other_users() {
    local p try
    for try in 1 2; do
        lock_holders "$state/users.lock"
        for p in "${holders[@]}"; do
            [[ "$p" != "$users_holder" ]] && return 0
        done
        ((try == 2)) || sleep 0.05
    done
    return 1
}
# True while a run or program other than this one holds users.lock, tried on the lock itself (taken
# for an instant): for the end of a run, once its own holder has ended.
users_remain() {
    ! flock -n -x "$state/users.lock" true
}
# The pid of the local service that runs on this state folder ("" when none), from /proc.
running_service() {
    local d args i
    for d in $(pgrep -f -- 'velmorant_localservice.* --state ' | sed 's|^|/proc/|'); do
        mapfile -d '' -t args 2>/dev/null <"$d/cmdline" || continue
        [[ "${args[0]:-}" == */velmorant_localservice* || "${args[0]:-}" == velmorant_localservice* ]] || continue
        for ((i = 1; i + 1 < ${#args[@]}; i++)); do
            [[ "${args[i]}" == --state && "${args[i + 1]}" == "$state" ]] && { echo "${d#/proc/}"; return 0; }
        done
    done
    return 0
}
# Stops the service PID (SIGTERM, then SIGKILL after 10 s); it need not be a child of this run.
stop_service() {
    kill "$1" 2>/dev/null || true
    timeout 10 tail --pid="$1" -s 0.01 -f /dev/null 2>/dev/null || true
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The run's end, however it ends (the EXIT trap): what it started goes, and the last run to end
# stops the service.
pids=()
users_holder=
turn=
cleanup() {
    local i svc
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    [[ -n "$users_holder" ]] || return 0
    # The last run to end stops the service; starts and ends take turns on owner.lock.
    if [[ -z "$turn" ]]; then
        hold_lock -x "$state/owner.lock" run
        turn=$held_by
    fi
    end_holder "$users_holder"
    if ! users_remain; then
        svc=$(running_service)
        [[ -z "$svc" ]] || stop_service "$svc"
    fi
    end_holder "$turn"
}

# After the program has ended: a "Close session" relaunch took the profile's lock over from it (the
# lock is handed over, never free in between), so the run waits on the lock itself until no instance
# of this profile holds it. A relaunch that had to take the lock afresh takes it within a moment of
# the old program's end: the lock is looked at once more, a tenth of a second later. Nothing else is
# looked at: other people's programs do not keep this run waiting.
wait_for_relaunches() {
    [[ -e "$profile_lock" ]] || return 0
    while :; do
        flock -s "$profile_lock" true
        sleep 0.1
        flock -n -s "$profile_lock" true && return 0
    done
}

# Starts the local service in $state, or uses (or replaces) the one that runs there; this run uses
# it until it and its program have ended. Then points the settings at its CA.
use_local_service() {
    # The settings are written once the service runs: a folder that cannot take them stops the run
    # before anything is started.
    prepare_settings_folder
    mkdir -p "$state"
    chmod 700 "$state"
    log=$state/service.log
    (umask 077 && touch "$state/owner.lock" "$state/users.lock")
    # This run uses the service from now on, until it and its program have ended.
    hold_lock -s "$state/users.lock" program
    users_holder=$held_by
    [[ -n "$users_holder" ]] || { echo "Could not take $state/users.lock" >&2; exit 1; }
    hold_lock -x "$state/owner.lock" run
    turn=$held_by
    [[ -n "$turn" ]] || { echo "Could not take $state/owner.lock" >&2; exit 1; }
    local service_pid
    service_pid=$(running_service)
    if [[ -n "$service_pid" ]]; then
        # Nobody uses a service that runs: a killed run left it behind (the hold of a killed run's
        # program lasts as long as that program, and goes within a second of its end).
        for _ in $(seq 1 20); do
            other_users || break
            sleep 0.1
        done
        if ! other_users; then
            echo "Stopping the local service that an ended run left behind (pid $service_pid)"
            stop_service "$service_pid"
            service_pid=
        fi
    fi
    if [[ -z "$service_pid" ]]; then
        start_service
        show_codes +1
    else
        echo "Using the local service that runs already (state in $state; its codes are in $log)"
        grep -q "listening on" "$log" 2>/dev/null || { echo "The local service did not answer; see $log" >&2; exit 1; }
        show_codes 0
    fi
    end_holder "$turn"
    turn=
    ini_set SERVICE CAFILE "$state/ca.pem"
}

# show_codes FROM: shows each validation code the service prints in this run's terminal, from line
# FROM of its log on ("+1" from its start, "0" only new ones), until the run ends: set apart, so that
# it stands out of whatever the program says on standard error.
show_codes() {
    local bar
    bar=$(printf '%*s' 72 '' | tr ' ' '=')
    # Read line by line as they come (an awk here may wait for a whole block of its input).
    tail --pid=$$ -s 0.2 -n "$1" -F "$log" 2>/dev/null | while IFS= read -r line; do
        [[ "$line" == "validation code for "* ]] || continue
        printf '\n%s\n%s\n%s\n%s\n\n' "$bar" "$line" "(type it in the program's code screen)" "$bar"
    done &
    pids+=($!)
}

# Starts the local service and waits until it listens; ends the run when it does not.
start_service() {
    local service_pid port
    (umask 077 && : >"$log")
    chmod 600 "$log"
    echo "Starting the local service (state in $state)"
    # Its output goes to its log only: the codes are shown from there (show_codes), and the service
    # does not depend on this run's terminal staying open.
    "$service_bin" --port 19197 --ca-out "$state/ca.pem" --state "$state" >>"$log" 2>&1 &
    service_pid=$!
    for _ in $(seq 1 100); do
        grep -q "listening on" "$log" && break
        if ! kill -0 "$service_pid" 2>/dev/null; then
            port=$(grep -oE 'port [0-9]+' "$log" | head -n 1 || true)
            if [[ -n "$port" ]]; then
                echo "The local service could not listen on $port (does another program use it?); see $log" >&2
            else
                echo "The local service did not start; see $log" >&2
            fi
            exit 1
        fi
        sleep 0.1
    done
    grep -q "listening on" "$log" || { echo "The local service did not answer; see $log" >&2; exit 1; }
}

# Ends the run when the program already runs for this profile.
refuse_second_instance() {
    if lock_held "$profile_lock"; then
        echo "VelmorantDesktop already runs for this profile (documents folder $docs); not started again" >&2
        exit 1
    fi
}

# Runs the program on the display there is, and waits for its "Close session" relaunches.
run_on_display() {
    (cd "$caller_dir" && exec "$program") || true
    wait_for_relaunches
}

# No display: a virtual one, a screenshot of the first window, and the end.
run_on_virtual_display() {
    local display program_pid window shot
    display=:$((90 + RANDOM % 400))
    setpriv --pdeathsig TERM Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=$display
    for _ in $(seq 1 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    (cd "$caller_dir" && exec "$program") &
    program_pid=$!
    pids+=("$program_pid")
    window=
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z "$window" ]]; then
        echo "VelmorantDesktop opened no window" >&2
        exit 1
    fi
    sleep 1.5 # let it paint
    shot=$root/velmorant-first-window.png
    import -window "$window" "$shot"
    echo "First window: \"$(xdotool getwindowname "$window")\"; screenshot saved to $shot"
}
