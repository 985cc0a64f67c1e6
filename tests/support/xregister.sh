# Shared steps of the real-window scenarios that register users on the local service (sourced after
# xwindow.sh, which gives $work, the `pids` array and wait_window):
#   person_start NAME FOLDER [--home DIR]
#                                   starts a person's program exactly as the README tells a user:
#                                   scripts/run.sh (the first one starts the local service on its
#                                   fixed ports, the next ones use it), with FOLDER as the folder it is
#                                   started from; the built programs are given to run.sh through its
#                                   test-only VELMORANT_RUN_PROGRAMS. Sets $person_pid (the program),
#                                   $person_run_pid (its run.sh),
#                                   $service_log (the service's output, with the mailed codes)
#   service_child RUN_PID           the pid of the local service that run.sh RUN_PID started
#   relaunched_program PID          the pid of the program that "Close session" in program PID started
#   choose_language PID             the language chooser of a first start: Return keeps Spanish;
#                                   prints the id of the main window that follows
#   register_user W NAME USER EMAIL PASSWORD [HOOK]
#                                   drives the log-in page of window W through a new account's four
#                                   steps, the mailed code read from the service's output, to logged
#                                   in; HOOK, a function, runs after each step is filled in with the
#                                   step's name: start, name, account, code, finished
# The scenario sets $program and $service_bin first. The window is 950 x 650; the log-in card is
# centred in it.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The pid of the child of $1 that runs $program (the program a run.sh started).
program_child() {
    local child
    for _ in $(seq 1 600); do
        for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
            [[ "$(readlink /proc/"$child"/exe 2>/dev/null)" == "$program" ]] && { echo "$child"; return 0; }
        done
        kill -0 "$1" 2>/dev/null || { echo "run.sh ended:" >&2; cat "$work"/run_*.log >&2; return 1; }
        sleep 0.1
    done
    echo "run.sh started no program" >&2
    return 1
}

# The pid of the local service that run.sh $1 started ("" when none runs).
service_child() {
    local child
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        [[ "$(readlink /proc/"$child"/exe 2>/dev/null)" == "$service_bin" ]] && { echo "$child"; return 0; }
    done
    return 0
}

# The pid of the program that "Close session" in program $1 started (a detached process). Only this
# run's programs count (they have its runtime folder): another run of the same built program may
# relaunch itself at the same time.
relaunched_program() {
    local exe pid environment
    for _ in $(seq 1 300); do
        for exe in /proc/[0-9]*/exe; do
            pid=${exe#/proc/}
            pid=${pid%/exe}
            [[ "$pid" != "$1" && "$(readlink "$exe" 2>/dev/null)" == "$program" ]] || continue
            grep -qa CloseSession /proc/"$pid"/cmdline 2>/dev/null || continue
            environment=$(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ") || continue
            grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" <<<"$environment" && { echo "$pid"; return 0; }
        done
        sleep 0.1
    done
    echo "no relaunched program" >&2
    return 1
}

person_start() {
    local name=$1 folder=$2
    shift 2
    (cd "$folder" && VELMORANT_RUN_PROGRAMS="$program $service_bin" exec bash "$repo_root/scripts/run.sh" "$@" \
        >"$work/run_$name.log" 2>&1) &
    person_run_pid=$!
    pids+=("$person_run_pid")
    person_pid=$(program_child "$person_run_pid")
    # The service's state is the first person's (whose HOME this is).
    service_log=$HOME/.local/share/Velmorant/service/service.log
}

choose_language() {
    local chooser
    chooser=$(wait_window "$1" "Cambio de idioma") || return 1
    sleep 0.5  # a window just shown may not take a click yet, and shows nothing when it does
    xdotool mousemove --window "$chooser" 100 10 click 1
    wait_focus "$chooser" || return 1
    xdotool key Return
    wait_window "$1" "Velmorant"
}

register_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.4
}
register_type() {
    xdotool type --delay 30 "$1"
    sleep 0.2
}

register_user() {
    local w=$1 name=$2 user=$3 email=$4 password=$5 hook=${6:-:} code=
    local button=(475 514)  # the step's button, under the reason lines of its fields
    xdotool windowraise "$w" 2>/dev/null || true
    wait_focus "$w" || return 1
    "$hook" start
    register_click "$w" 475 432  # new account
    register_type "$name"
    xdotool key Tab
    register_type "$user"
    # The service's check of the user name: its green mark beside the field.
    wait_pixel "$w" 647 359 'srgb\(30,158,90\)' "the user name $user was not accepted" || return 1
    "$hook" name
    register_click "$w" "${button[@]}"
    register_type "$email"
    xdotool key Tab
    register_type "$password"
    xdotool key Tab
    register_type "$password"
    sleep 0.5  # the fields' checks show no sign of having run
    "$hook" account
    register_click "$w" "${button[@]}"
    for _ in $(seq 1 100); do
        code=$(sed -n "s/^validation code for $email: \([0-9]\{6\}\)$/\1/p" "$service_log" | tail -n 1)
        [[ -n "$code" ]] && break
        sleep 0.1
    done
    [[ -n "$code" ]] || { echo "no validation code for $email" >&2; cat "$service_log" >&2; exit 1; }
    sleep 0.5  # the code is mailed before the reply reaches the window, whose code step shows no sign
    register_type "$code"
    "$hook" code
    register_click "$w" "${button[@]}"
    # The last step's green mark: the account is made.
    wait_pixel "$w" 460 265 'srgb\(30,158,90\)' "$user's registration did not finish"
    sleep 0.3  # its button takes the input as the mark shows, with no sign of its own
    "$hook" finished
    register_click "$w" "${button[@]}"
    # The selected left-menu option is dark blue only once the main page shows. On a loaded machine
    # the click can reach the window before its last step takes input: while that step still shows,
    # idle, after a while, the window is raised and the button clicked again (a click during the
    # log-in itself meets a button that is off).
    local again
    for again in 1 2; do
        for _ in $(seq 1 50); do
            [[ "$(pixel "$w" 40 176)" =~ srgb\(1,60,166\) ]] && return 0
            sleep 0.2
        done
        [[ "$(pixel "$w" 460 265)" =~ srgb\(30,158,90\) ]] || break
        echo "$user: the last step still shows; its button is clicked again" >&2
        xdotool windowraise "$w" 2>/dev/null || true
        register_click "$w" "${button[@]}"
    done
    wait_pixel "$w" 40 176 'srgb\(1,60,166\)' "$user is not logged in"
}
