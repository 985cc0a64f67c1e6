#!/usr/bin/env bash
# VelmorantDesktop in a real window on a virtual display, with the local service beside it as the run
# command sets them up (the service on 127.0.0.1:19197, its CA named in Configuration.ini), driven with
# real keyboard and mouse input:
#   1. a first start: the language chooser (Enter keeps Spanish), then the registration of a new user
#      through its four steps (a press on the camera circle on the way shows what the machine has), the mailed code read from the service's output, and the first session;
#   2. a second start: the same user logs in with the log-in page's two steps.
# Each step's screenshot goes to <build>/screenshots/real_login_*.png.
#
#   real_window_login.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
set -euo pipefail
program=$1
service_bin=$2
shots=$3
mkdir -p "$shots"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/xwindow.sh"
xwindow_setup login-window

# The program always talks to port 19197: runs that need it take turns.
exec 9>"${TMPDIR:-/tmp}/velmorant-service-19197.lock"
flock -w 300 9 || { echo "port 19197 stayed busy" >&2; exit 1; }

log=$work/service.log
"$service_bin" --port 19197 --ca-out "$work/ca.pem" --state "$work/state" >"$log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    grep -q "listening on" "$log" && break
    kill -0 "${pids[-1]}" 2>/dev/null || { echo "the local service did not start:" >&2; cat "$log" >&2; exit 1; }
    sleep 0.1
done
grep -q "listening on" "$log" || { echo "the local service did not answer" >&2; exit 1; }
mkdir -p -m 700 "$HOME/Documents/Velmorant"
printf '[SERVICE]\nCAFILE=%s\n' "$work/ca.pem" >"$HOME/Documents/Velmorant/Configuration.ini"
chmod 600 "$HOME/Documents/Velmorant/Configuration.ini"


main=
shot() { import -window "$main" "$shots/real_login_$1.png"; }
# The selected left-menu option is dark blue only once the main page shows: the user is logged in.
wait_logged_in() {
    local p=
    for _ in $(seq 1 150); do
        p=$(import -window "$main" -crop 1x1+40+176 txt:- 2>/dev/null | tail -n 1 || true)
        [[ "$p" == *"srgb(1,60,166)"* ]] && return 0
        sleep 0.2
    done
    echo "not logged in (pixel: $p)" >&2
    return 1
}
click() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
    sleep 0.4
}
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.2
}
# Points of the window's controls (the window is 950 x 650; the card is centred).
login_button=(475 378)
new_account=(475 432)
register_button=(475 460)

user=rosareal
email=rosa.real@example.test
password=Clave-De-Rosa-7

# 1. First start: language, registration, first session.
"$program" 2>"$work/program1.log" &
first=$!
pids+=("$first")
chooser=$(wait_window "$first" "Cambio de idioma")
sleep 0.5
xdotool mousemove --window "$chooser" 100 10 click 1
xdotool windowfocus "$chooser" 2>/dev/null || true
sleep 0.3
xdotool key Return
main=$(wait_window "$first" "Velmorant")
xdotool windowfocus "$main" 2>/dev/null || true
sleep 0.8
shot 01_login_page
click "${new_account[@]}"
type_text "Rosa Real"
xdotool key Tab
type_text "$user"
sleep 1.5  # the user-name check
shot 02_register_name
# The camera circle on a machine without a camera: the program says so.
if ! compgen -G "/dev/video*" >/dev/null; then
    click 518 215
    sleep 1
    shot 02b_no_camera
    click 475 394 # the message's button
fi
click "${register_button[@]}"
type_text "$email"
xdotool key Tab
type_text "$password"
xdotool key Tab
type_text "$password"
sleep 0.5
shot 03_register_account
click "${register_button[@]}"
code=
for _ in $(seq 1 100); do
    code=$(sed -n "s/^validation code for $email: \([0-9]\{6\}\)$/\1/p" "$log" | tail -n 1)
    [[ -n "$code" ]] && break
    sleep 0.1
done
[[ -n "$code" ]] || { echo "no validation code in the service's output" >&2; cat "$log" >&2; exit 1; }
sleep 0.5
type_text "$code"
shot 04_register_code
click "${register_button[@]}"
sleep 2
shot 05_register_finished
click "${register_button[@]}"
wait_logged_in
sleep 0.5
shot 06_logged_in_after_registration
kill "$first"
wait "$first" 2>/dev/null || true

# 2. Second start: log in with the user name and the password.
"$program" 2>"$work/program2.log" &
second=$!
pids+=("$second")
main=$(wait_window "$second" "Velmorant")
xdotool windowfocus "$main" 2>/dev/null || true
sleep 0.8
click 475 316  # into the user-name edit
type_text "$user"
xdotool key Return
sleep 0.4
type_text "$password"
shot 07_login_password
click "${login_button[@]}"
wait_logged_in
sleep 0.5
shot 08_logged_in
echo "real window log-in scenario passed"
