#!/usr/bin/env bash
# VelmorantDesktop in a real window on a virtual display, started with scripts/run.sh, driven by the
# keyboard alone (xdotool key and type; no mouse event at all), as a user who cannot use a mouse:
#   1. the first start's language chooser: Up to English, Return chooses and confirms;
#   2. the registration: Tab to "Register", Return; each field's Return moves on, the last presses
#      the step's button; the mailed code read from the service's output; Return on "We're done";
#   3. the sign-off: Tab to the user name, Return opens the profile panel, Tab to "Sign off", Return;
#      the program relaunches itself;
#   4. the log-in of the same user: the e-mail, Return, the password, Return;
#   5. each of the seven entries of the menu: Down, then Return (or Space), its screen shown;
#   6. the sign-off again, and the end of the relaunched program.
# Each step's screenshot goes to <build>/screenshots/real_keys_*.png. One function per step: more
# steps (encrypt a file, open a unit, add a contact, send a text and a file) slot in between.
#
#   real_window_keys.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
xwindow_own_network "$@"
source "$support/xregister.sh"
program=$(realpath "$1")
service_bin=$(realpath "$2")
shots=$3
mkdir -p "$shots"
rm -rf "$shots"/real_keys_failed*
xwindow_setup keys-window
failure_shot=$shots/real_keys_failed.png failure_logs=$shots/real_keys_failed_logs

main=
current=
run_pid=
shot() { import -window "$main" "$shots/real_keys_$1.png"; }
key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.35
}
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.2
}
# The keyboard goes to the window without a click: the window manager's part, done by hand.
focus_window() {
    xdotool windowraise "$1" 2>/dev/null || true
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.5
}
brand='srgb\(1,60,166\)'
# The menu's entries, top to bottom, 52 px apart from the first at y 176 (x 22 is inside each, left of its text).
menu_y() { echo $((176 + 52 * $1)); }
wait_logged_in() { wait_pixel "$main" 22 "$(menu_y 0)" "$brand" "not logged in"; }

user=teclas
email=teclas@example.test
password=Clave-De-Teclas-3

step_first_start() {
    person_start teclas "$work"
    current=$person_pid
    run_pid=$person_run_pid
    local chooser
    chooser=$(wait_window "$current" "Cambio de idioma")
    focus_window "$chooser"
    key Up  # from the preset Spanish to English
    import -window "$chooser" "$shots/real_keys_01_language.png"
    key Return
    main=$(wait_window "$current" "Velmorant")
    focus_window "$main"
    shot 02_login_page
}

step_register() {
    # The user-name field has the focus; the log-in button is off, so Tab reaches "Register".
    key Tab
    key Return
    type_text "Teclas Solas"
    key Return
    type_text "$user"
    sleep 2  # the user-name check
    shot 03_register_name
    key Return
    type_text "$email"
    key Return
    type_text "$password"
    key Return
    type_text "$password"
    sleep 0.5
    shot 04_register_account
    key Return
    local code=
    for _ in $(seq 1 100); do
        code=$(sed -n "s/^validation code for $email: \([0-9]\{6\}\)$/\1/p" "$service_log" | tail -n 1)
        [[ -n "$code" ]] && break
        sleep 0.1
    done
    [[ -n "$code" ]] || { echo "no validation code for $email" >&2; exit 1; }
    sleep 0.5
    type_text "$code"
    shot 05_register_code
    key Return
    # The last step's green mark: the account is made; its button has the focus.
    wait_pixel "$main" 460 265 'srgb\(30,158,90\)' "the registration did not finish"
    sleep 0.3
    shot 06_register_done
    key Return
    wait_logged_in
    shot 07_logged_in
}

step_sign_off() {
    local name=$1
    # From the menu: Tab to the bell, Tab to the user name; Return opens the profile panel on its
    # picture; Tab past the camera to "Sign off".
    key Tab
    key Tab
    key Return
    sleep 0.5
    shot "${name}_profile_panel"
    key Tab
    key Tab
    shot "${name}_sign_off_focused"
    key Return
    local next
    next=$(relaunched_program "$current")
    pids+=("$next")
    current=$next
    main=$(wait_window "$current" "Velmorant")
    focus_window "$main"
    shot "${name}_signed_off"
}

step_log_in() {
    type_text "$email"
    key Return
    type_text "$password"
    shot 10_login_password
    key Return
    wait_logged_in
    sleep 1
    wait_logged_in # an offline log-in would cover the window with its notice
    shot 11_logged_in
}

step_menu() {
    local i y
    for ((i = 0; i < 7; i++)); do
        ((i == 0)) || key Down
        if ((i % 2)); then key space; else key Return; fi
        sleep 0.5
        y=$(menu_y "$i")
        wait_pixel "$main" 22 "$y" "$brand" "menu entry $i did not open"
        shot "$(printf '12_menu_%d' "$i")"
    done
    # Back to the top of the menu, where the sign-off's Tab starts.
    key Home
    key Return
    wait_pixel "$main" 22 "$(menu_y 0)" "$brand" "the first menu entry did not open again"
}

step_end() {
    kill "$current"
    for _ in $(seq 1 300); do
        kill -0 "$run_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$run_pid" 2>/dev/null || { echo "the run command did not end with the program" >&2; exit 1; }
}

step_first_start
step_register
step_sign_off 08
step_log_in
step_menu
step_sign_off 13
step_end
echo "real window keyboard scenario passed"
