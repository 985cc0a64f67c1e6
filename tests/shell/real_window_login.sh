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
rm -rf "$shots"/real_login_failed*
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
source "$support/xregister.sh"
xwindow_setup login-window
failure_shot=$shots/real_login_failed.png failure_logs=$shots/real_login_failed_logs
service_start "$service_bin"
documents_config "$HOME"

main=
shot() { import -window "$main" "$shots/real_login_$1.png"; }
wait_logged_in() { wait_pixel "$main" 40 176 'srgb\(1,60,166\)' "not logged in"; }
click() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
    sleep 0.4
}
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.2
}
# The log-in button (the window is 950 x 650; the card is centred).
login_button=(475 378)

user=rosareal
email=rosa.real@example.test
password=Clave-De-Rosa-7

# 1. First start: language, registration, first session.
"$program" 2>"$work/program1.log" &
first=$!
pids+=("$first")
main=$(choose_language "$first")
registration_step() {
    case $1 in
        start) shot 01_login_page ;;
        name)
            shot 02_register_name
            # The camera circle on a machine without a camera: the program says so.
            if ! compgen -G "/dev/video*" >/dev/null; then
                click 518 215
                sleep 1
                shot 02b_no_camera
                click 475 394 # the message's button
            fi
            ;;
        account) shot 03_register_account ;;
        code) shot 04_register_code ;;
        finished) shot 05_register_finished ;;
    esac
}
register_user "$main" "Rosa Real" "$user" "$email" "$password" registration_step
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
