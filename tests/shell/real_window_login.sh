#!/usr/bin/env bash
# VelmorantDesktop in a real window on a virtual display, started as the README tells a user
# (scripts/run.sh, which starts the local service and names its CA in Configuration.ini), driven with
# real keyboard and mouse input:
#   1. a first start: the language chooser (Enter keeps Spanish), then the registration of a new user
#      through its four steps (a press on the camera circle on the way shows what the machine has), the
#      mailed code read from the service's output, and the first session;
#   2. "Close session": the program relaunches itself, the same service stays up, and the same user logs
#      in again with the e-mail address, online (no offline notice covers the window);
#   3. the relaunched program ends: the run command then ends and stops the service.
# Each step's screenshot goes to <build>/screenshots/real_login_*.png. The run has a network of its
# own where the machine allows, so a local service running on the machine does not disturb it.
#
#   real_window_login.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
xwindow_own_network "$@"
source "$support/xregister.sh"
xwindow_scenario login-window real_login "$@"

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
person_start rosa "$work"
pids+=("$person_pid")
first=$person_pid
run_pid=$person_run_pid
main=$(choose_language "$first")
registration_step() {
    case $1 in
        start) shot 01_login_page ;;
        name)
            shot 02_register_name
            # The camera circle on a machine without a camera: the program says so.
            if ! compgen -G "/dev/video*" >/dev/null; then
                click 518 215
                # The message dims the page round it (its corner darkens), and the page is light
                # again once it is closed.
                wait_pixel "$main" 20 630 'srgb\(81,82,83\)' "no message about the camera"
                shot 02b_no_camera
                click 475 394 # the message's button
                wait_pixel "$main" 20 630 'srgb\(243,245,249\)' "the camera message stayed"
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
service_pid=$(service_child "$run_pid")

# 2. Close session from the user drawer: the program relaunches itself and the service stays.
click 900 25  # the user's name in the top bar opens the drawer
# The drawer has slid in when its red "Close session" button reaches its left edge.
wait_pixel "$main" 675 217 'srgb\(179,38,30\)' "the user drawer did not open"
shot 07_user_drawer
click 800 217  # "Close session"
second=$(relaunched_program "$first")
pids+=("$second")
main=$(wait_window "$second" "Velmorant")
kill -0 "$service_pid" || { echo "the service ended with the sign-off" >&2; exit 1; }
wait_focus "$main" || exit 1
click 475 316  # into the user-name edit
type_text "$email"
xdotool key Return
sleep 0.4
type_text "$password"
shot 08_login_password
click "${login_button[@]}"
# An offline log-in would cover the window with its notice.
wait_logged_in
sleep 1  # a look for what must not come: a pause, not a wait
wait_logged_in
shot 09_logged_in
[[ "$(service_child "$run_pid")" == "$service_pid" ]] || { echo "the service was replaced" >&2; exit 1; }

# 3. The relaunched program ends: the run command ends and stops the service.
kill "$second"
for _ in $(seq 1 300); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$run_pid" 2>/dev/null || { echo "the run command did not end with the program" >&2; exit 1; }
! kill -0 "$service_pid" 2>/dev/null || { echo "the service outlived the run command" >&2; exit 1; }
echo "real window log-in scenario passed"
