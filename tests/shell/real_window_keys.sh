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
#   6. a file encrypted on the encryption screen (tests/protect/ui/keys_steps.sh): the .kxp is made
#      beside it and does not hold its text;
#   7. a virtual unit made with the wizard, opened, and a file put in it: the unit's file grows;
#   8. a second person's program on the same local service (scripts/run.sh --home DIR), its language
#      chosen and its user registered by keys too;
#   9. the first adds the second as a contact (tests/messaging/ui/keys_steps.sh); the second takes
#      the request by keys: the bell's badge, Tab to the bell, Return opens the notifications panel on
#      the request, Return asks, Return answers yes; the badge goes;
#  10. both open the conversation; the first sends a text and a file, and each shows on the second's
#      window as a received bubble;
#  11. the second program ends; the first signs off again, and the relaunched program ends.
# Screens are reached from the menu: Shift+Tab or Tab until an entry of the menu shows its focus mark,
# then Home and Down to the entry, Return. Each step's screenshot goes to
# <build>/screenshots/real_keys_*.png.
# With VELMORANT_KEYS_ORCA set (real_window_orca.sh), a screen reader listens all along
# (orca_steps.sh), each of the seven screens, the unit's file list and the conversation are walked
# round by Tab too, a conversation is heard as it arrives and read message by message
# (orca_conversation_steps.sh), and the reader's log is checked at the end; screenshots are
# real_orca_*.png.
#
#   real_window_keys.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
xwindow_own_network "$@"
source "$support/xregister.sh"
source "$support/../protect/ui/keys_steps.sh"
source "$support/../messaging/ui/keys_steps.sh"
prefix=real_keys
[[ -z "${VELMORANT_KEYS_ORCA:-}" ]] || prefix=real_orca
xwindow_scenario keys-window "$prefix" "$@"

# No pointer event anywhere in this run, the sourced steps included: a pointer command of xdotool
# ends it.
xdotool() {
    local arg
    for arg in "$@"; do
        [[ "$1" == type ]] && break
        case $arg in
        click | mousedown | mouseup | mousemove | mousemove_relative)
            echo "a pointer event in the keys-only run: xdotool $*" >&2
            exit 1
            ;;
        esac
    done
    command xdotool "$@" || return
    # With a screen reader listening, it catches up with each key or text before the next.
    if [[ "$1" == key || "$1" == type ]]; then keys_settle; fi
}
keys_settle() { :; }

main=
current=
run_pid=
# shot NAME [WINDOW]: the window (the first person's main one by default) to real_keys_NAME.png.
shot() { import -window "${2:-$main}" "$shots/${prefix}_$1.png"; }
# fail WHAT [WINDOW]: says WHAT, saves the window, ends the run.
fail() {
    echo "$1" >&2
    import -window "${2:-$main}" "$failure_shot" || true
    exit 1
}
# Most keys move the focus or change a field, which shows nothing the script can read: the pause lets
# the program take each before the next. Steps whose keys make something show wait for that.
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
    wait_focus "$1" || fail "window $1 did not get the keyboard" "$1"
}
brand='srgb\(1,60,166\)'
# The menu's entries, top to bottom, 52 px apart from the first at y 176 (x 22 is inside each, left of its text).
menu_y() { echo $((176 + 52 * $1)); }
wait_logged_in() { wait_pixel "${1:-$main}" 22 "$(menu_y 0)" "$brand" "not logged in"; }

# menu_focused W: whether an entry of W's menu shows the focus mark: a light ring round the chosen
# entry, a blue frame round another.
menu_focused() {
    local pixels
    pixels=$(import -window "$1" -crop 5x365+16+160 -depth 8 txt:- 2>/dev/null) || return 1
    awk '
        NR > 1 {
            split($1, at, /[,:]/)
            y = at[2] + 160
            if ((y - 176) % 52 != 0) next
            if (at[1] == 1) edge[y] = $3
            if (at[1] == 4) inside[y] = $3
        }
        END {
            for (y in edge)
                if (edge[y] == "#8FB3FF" || (edge[y] == "#013CA6" && inside[y] == "#FFFFFF")) found = 1
            exit !found
        }' <<<"$pixels"
}

# to_menu W KEY: presses KEY (Tab or shift+Tab) in the focused window W until its menu has the focus.
to_menu() {
    local i
    for ((i = 0; i < 30; i++)); do
        menu_focused "$1" && return 0
        key "$2"
    done
    fail "$2 never reached the menu" "$1"
}

# open_entry W N: from the menu, Home and Down to entry N (0 is the first), Return; its screen shows.
open_entry() {
    local i
    key Home
    for ((i = 0; i < $2; i++)); do key Down; done
    key Return
    wait_pixel "$1" 22 "$(menu_y "$2")" "$brand" "menu entry $2 did not open"
}

# window_has W GEOMETRY COLOUR: whether COLOUR (as `import ... txt:` writes it) shows in that part of W.
# The pixels are read whole first: a search that stops at its first match would break the pipe.
window_has() {
    local pixels
    pixels=$(import -window "$1" -crop "$2" -depth 8 txt:- 2>/dev/null) || return 1
    [[ "$pixels" == *"$3"* ]]
}

# wait_has W GEOMETRY COLOUR WHAT: waits up to 20 s for window_has; else fails with WHAT.
wait_has() {
    local i
    for i in $(seq 1 100); do
        window_has "$1" "$2" "$3" && return 0
        sleep 0.2
    done
    fail "$4" "$1"
}

# Raised over the other person's window for the pixels read next; nothing tells when it is drawn on top.
raise_window() {
    xdotool windowraise "$1" 2>/dev/null || true
    sleep 0.3
}

user=teclas
email=teclas@example.test
password=Clave-De-Teclas-3
# The first person's documents folder, where the file dialogs open: names are typed relative to it.
docs=$HOME/Documents
mkdir -p "$docs"
printf 'secret notes of teclas\n' >"$docs/notes.txt"
head -c 307200 /dev/urandom >"$docs/keys album.raw"

step_first_start() {
    person_start teclas "$work"
    current=$person_pid
    run_pid=$person_run_pid
    local chooser
    chooser=$(wait_window "$current" "Cambio de idioma")
    focus_window "$chooser"
    key Up  # from the preset Spanish to English
    import -window "$chooser" "$shots/${prefix}_01_language.png"
    key Return
    main=$(wait_window "$current" "Velmorant")
    focus_window "$main"
    shot 02_login_page
}

# step_register W SHOT NAME USER EMAIL PASSWORD: a new account through the log-in page of window W, which
# has the keyboard; screenshots SHOT_register_*.
step_register() {
    local w=$1 p=$2 name=$3 nick=$4 mail=$5 pass=$6 code=
    # The user-name field has the focus; the log-in button is off, so Tab reaches "Register".
    key Tab
    key Return
    type_text "$name"
    key Return
    type_text "$nick"
    # The service's check of the user name: its green mark beside the field (the second row, under the
    # first one's reason line).
    wait_pixel "$w" 647 359 'srgb\(30,158,90\)' "the user name $nick was not accepted"
    shot "${p}_register_name" "$w"
    key Return
    type_text "$mail"
    key Return
    type_text "$pass"
    key Return
    type_text "$pass"
    sleep 0.5  # the fields' checks show no sign of having run
    shot "${p}_register_account" "$w"
    key Return
    for _ in $(seq 1 100); do
        code=$(sed -n "s/^validation code for $mail: \([0-9]\{6\}\)$/\1/p" "$service_log" | tail -n 1)
        [[ -n "$code" ]] && break
        sleep 0.1
    done
    [[ -n "$code" ]] || fail "no validation code for $mail" "$w"
    sleep 0.5  # the code is mailed before the reply reaches the window, whose code step shows no sign
    type_text "$code"
    shot "${p}_register_code" "$w"
    key Return
    # The last step's green mark: the account is made; its button has the focus.
    wait_pixel "$w" 460 265 'srgb\(30,158,90\)' "the registration of $nick did not finish"
    sleep 0.3  # its button takes the focus as the mark shows, with no sign of its own
    shot "${p}_register_done" "$w"
    key Return
    wait_logged_in "$w"
    shot "${p}_logged_in" "$w"
}

step_sign_off() {
    local name=$1
    # From the menu: Tab to the bell, Tab to the user name; Return opens the profile panel on its
    # picture; Tab past the camera to "Sign off".
    key Tab
    key Tab
    key Return
    # The panel has slid in when its red "Sign off" button reaches its left edge.
    wait_pixel "$main" 675 217 'srgb\(179,38,30\)' "the profile panel did not open"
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
    # An offline log-in would cover the window with its notice a moment later: a look for what must not
    # come, so a pause and not a wait.
    sleep 1
    wait_logged_in
    shot 11_logged_in
}

step_menu() {
    local i y
    for ((i = 0; i < 7; i++)); do
        ((i == 0)) || key Down
        if ((i % 2)); then key space; else key Return; fi
        y=$(menu_y "$i")
        wait_pixel "$main" 22 "$y" "$brand" "menu entry $i did not open"
        shot "$(printf '12_menu_%d' "$i")"
        walk_round "$main"
    done
    # Back to the top of the menu, where the sign-off's Tab starts.
    key Home
    key Return
    wait_pixel "$main" 22 "$(menu_y 0)" "$brand" "the first menu entry did not open again"
}

step_encrypt() {
    # The menu is on its first entry, the encryption screen; the third Tab is the screen's first control.
    key Tab
    key Tab
    key Tab
    shot 14_encrypt_start
    window=$main app_pid=$current protect_keys_shot_prefix=${prefix}_14_
    (cd "$docs" && protect_keys_encrypt_file notes.txt) || fail "the file was not encrypted by keys"
    # The message dimmed the window round it: closed, the menu's background is white again.
    wait_pixel "$main" 100 600 'white|srgb\(255,255,255\)' "the message stayed after Return"
    shot 14_encrypt_done
    [[ -s "$docs/notes.txt" ]] || fail "the original went with the encryption"
    ! grep -q "secret notes" "$docs/notes.txt.kxp" || fail "notes.txt.kxp holds the file's text"
}

step_unit() {
    # Back to the menu over the logo (Tab from "Encrypt"), to the units screen, on to its first control.
    to_menu "$main" Tab
    open_entry "$main" 4
    key Tab
    key Tab
    key Tab
    shot 15_units_start
    protect_keys_shot_prefix=${prefix}_15_
    (cd "$docs" && protect_keys_make_and_open_unit Trip.kxvu Trip notes.txt) || fail "the unit was not made, opened and filled by keys"
    shot 15_unit_filled
    # The unit's file list and the rest of its page.
    walk_round "$main"
}

# The second person: its own home and documents, the same local service.
step_second_person() {
    local chooser
    mkdir -p "$work/b"
    person_start bruno "$work/b" --home "$work/b/home"
    pb=$person_pid run_b=$person_run_pid
    pids+=("$pb")
    chooser=$(wait_window "$pb" "Cambio de idioma")
    focus_window "$chooser"
    key Up
    key Return
    wb=$(wait_window "$pb" "Velmorant")
    focus_window "$wb"
    shot 16_b_login_page "$wb"
    step_register "$wb" 16_b "Bruno Teclas" brunoteclas bruno.teclas@example.test Clave-De-Bruno-3
}

step_add_contact() {
    focus_window "$main"
    # From the unit page's "Back" link, back over the user name and the bell.
    to_menu "$main" shift+Tab
    open_entry "$main" 5
    shot 17_share
    chat_keys_add_contact "$main" brunoteclas || fail "the contact was not added by keys"
    shot 17_contact_added
}

# The bell's red badge, somewhere along the top bar (it sits left of the user's name), and the red
# "No" of a question, in the middle of the row of its buttons.
badge='srgb(217,48,37)' top_bar=500x40+450+0
no_button='srgb(179,38,30)' question_buttons=440x1+255+394
step_accept() {
    local i
    focus_window "$wb"
    wait_has "$wb" "$top_bar" "$badge" "no request badge on the second person's bell"
    shot 18_b_badge "$wb"
    # The log-in left the focus on the menu; the bell is the next stop.
    to_menu "$wb" shift+Tab
    key Tab
    shot 18_b_bell_focused "$wb"
    key Return  # the panel opens on its list; the request is its current row
    wait_pixel "$wb" 880 115 'srgb\(230,240,247\)' "the notifications panel did not open on the request"
    shot 18_b_notifications "$wb"
    key Return  # the request asks whether to accept it
    wait_has "$wb" "$question_buttons" "$no_button" "Return on the request did not ask to accept it"
    shot 18_b_question "$wb"
    key Return  # "Yes"
    for i in $(seq 1 100); do
        window_has "$wb" "$top_bar" "$badge" || break
        sleep 0.2
    done
    ! window_has "$wb" "$top_bar" "$badge" || fail "the request was not accepted by keys" "$wb"
    shot 18_b_accepted "$wb"
}

step_conversation() {
    focus_window "$main"
    chat_keys_open_first "$main" || fail "the conversation did not open by keys"
    shot 19_conversation
    if [[ -n "${orca_log:-}" ]]; then
        # The chat list and the conversation, then back to its editor.
        walk_round "$main"
        orca_to_editor "$main"
    fi
    # The second person opens it too, to see what arrives; the focus is on the bell.
    focus_window "$wb"
    to_menu "$wb" shift+Tab
    open_entry "$wb" 5
    chat_keys_open_first "$wb" || fail "the second person's conversation did not open by keys" "$wb"
    shot 19_b_conversation "$wb"
}

# Down a column inside the left of the received bubbles: a text's light fill, a file's pink one.
received_x=276
received_text='srgb(246,246,246)'
received_file='srgb(246,138,138)'
# wait_received COLOUR BEFORE WHAT: waits until the second window shows more than BEFORE bubbles of COLOUR.
wait_received() {
    local i
    raise_window "$wb"
    for i in $(seq 1 100); do
        (($(chat_keys_runs "$wb" "$received_x" "$1") > $2)) && return 0
        sleep 0.2
    done
    fail "$3" "$wb"
}

step_send() {
    local before
    before=$(chat_keys_runs "$wb" "$received_x" "$received_text")
    focus_window "$main"
    chat_keys_send_text "$main" "Hello Bruno, by keys alone." || fail "the text was not sent by keys"
    shot 20_text_sent
    wait_received "$received_text" "$before" "the text did not reach the second window"
    shot 20_b_text_received "$wb"
    before=$(chat_keys_runs "$wb" "$received_x" "$received_file")
    focus_window "$main"
    chat_keys_send_file "$main" "$current" "Select File" "keys album.raw" || fail "the file was not sent by keys"
    shot 21_file_sent
    wait_received "$received_file" "$before" "the file did not reach the second window"
    shot 21_b_file_received "$wb"
}

# run_ends PROGRAM RUN WHAT: ends PROGRAM and waits up to 30 s for its run.sh RUN to end with it.
run_ends() {
    kill "$1"
    for _ in $(seq 1 300); do
        kill -0 "$2" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "$3"
}

step_end_second() {
    run_ends "$pb" "$run_b" "the second run command did not end with its program"
    focus_window "$main"
    # From the editor: the paperclip, the logo (the send button is off while the editor is empty).
    to_menu "$main" Tab
}

step_end() {
    run_ends "$current" "$run_pid" "the run command did not end with the program"
}

walk_round() { :; }
step_orca_conversation() { :; }
if [[ -n "${VELMORANT_KEYS_ORCA:-}" ]]; then
    source "$support/../shell/orca_steps.sh"
    source "$support/../shell/orca_conversation_steps.sh"
    source "$support/../shell/orca_outcome_steps.sh"
    orca_start
fi

step_first_start
step_register "$main" 03 "Teclas Solas" "$user" "$email" "$password"
step_sign_off 08
step_log_in
step_menu
step_encrypt
step_unit
step_second_person
step_add_contact
step_accept
step_conversation
step_send
step_orca_conversation
step_end_second
if [[ -n "${orca_log:-}" ]]; then
    # The reader's part ends here: the relaunch that follows was heard after the first sign-off.
    orca_finish --min-stops 80 --password "$password" --password Clave-De-Bruno-3 \
        --heard "Hello Bruno, by keys alone." --heard "wants to be your friend" "${orca_outcomes[@]}"
fi
step_sign_off 22
step_end
echo "real window keyboard scenario passed"
