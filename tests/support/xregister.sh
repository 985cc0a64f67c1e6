# Shared steps of the real-window scenarios that register users on the local service (sourced after
# xwindow.sh, which gives $work, the `pids` array and wait_window):
#   service_start SERVICE_PROGRAM   waits for its turn on port 19197 (the program's fixed port), starts
#                                   the local service there with its state under $work; sets
#                                   $service_log (its output) and $service_ca (its CA file)
#   documents_config HOME           the Velmorant documents folder under HOME, its Configuration.ini
#                                   naming the service's CA
#   choose_language PID             the language chooser of a first start: Return keeps Spanish;
#                                   prints the id of the main window that follows
#   register_user W NAME USER EMAIL PASSWORD [HOOK]
#                                   drives the log-in page of window W through a new account's four
#                                   steps, the mailed code read from the service's output, to logged
#                                   in; HOOK, a function, runs after each step is filled in with the
#                                   step's name: start, name, account, code, finished
#   wait_pixel W X Y COLOUR WHAT    waits until the pixel at X Y of window W matches COLOUR (a regular
#                                   expression on "srgb(r,g,b)"); else prints WHAT, saves the window
#                                   to $failure_shot when that is set, and fails
# The window is 950 x 650; the log-in card is centred in it.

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

service_start() {
    exec 9>"${TMPDIR:-/tmp}/velmorant-service-19197.lock"
    flock -w 300 9 || { echo "port 19197 stayed busy" >&2; exit 1; }
    service_log=$work/service.log
    service_ca=$work/ca.pem
    "$1" --port 19197 --ca-out "$service_ca" --state "$work/state" >"$service_log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do
        grep -q "listening on" "$service_log" && break
        kill -0 "${pids[-1]}" 2>/dev/null || { echo "the local service did not start:" >&2; cat "$service_log" >&2; exit 1; }
        sleep 0.1
    done
    grep -q "listening on" "$service_log" || { echo "the local service did not answer" >&2; exit 1; }
}

documents_config() {
    mkdir -p "$1/Documents/Velmorant"
    chmod 700 "$1/Documents/Velmorant"
    printf '[SERVICE]\nCAFILE=%s\n' "$service_ca" >"$1/Documents/Velmorant/Configuration.ini"
    chmod 600 "$1/Documents/Velmorant/Configuration.ini"
}

choose_language() {
    local chooser
    chooser=$(wait_window "$1" "Cambio de idioma") || return 1
    sleep 0.5
    xdotool mousemove --window "$chooser" 100 10 click 1
    xdotool windowfocus "$chooser" 2>/dev/null || true
    sleep 0.3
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
    local button=(475 460)
    xdotool windowraise "$w" 2>/dev/null || true
    xdotool windowfocus "$w" 2>/dev/null || true
    sleep 0.8
    "$hook" start
    register_click "$w" 475 432  # new account
    register_type "$name"
    xdotool key Tab
    register_type "$user"
    sleep 1.5  # the user-name check
    "$hook" name
    register_click "$w" "${button[@]}"
    register_type "$email"
    xdotool key Tab
    register_type "$password"
    xdotool key Tab
    register_type "$password"
    sleep 0.5
    "$hook" account
    register_click "$w" "${button[@]}"
    for _ in $(seq 1 100); do
        code=$(sed -n "s/^validation code for $email: \([0-9]\{6\}\)$/\1/p" "$service_log" | tail -n 1)
        [[ -n "$code" ]] && break
        sleep 0.1
    done
    [[ -n "$code" ]] || { echo "no validation code for $email" >&2; cat "$service_log" >&2; exit 1; }
    sleep 0.5
    register_type "$code"
    "$hook" code
    register_click "$w" "${button[@]}"
    # The last step's green mark: the account is made.
    wait_pixel "$w" 460 265 'srgb\(30,158,90\)' "$user's registration did not finish"
    sleep 0.3
    "$hook" finished
    register_click "$w" "${button[@]}"
    # The selected left-menu option is dark blue only once the main page shows.
    wait_pixel "$w" 40 176 'srgb\(1,60,166\)' "$user is not logged in"
}
