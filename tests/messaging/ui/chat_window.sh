#!/usr/bin/env bash
# Two VelmorantDesktop programs in real windows (each with its own home and documents folder) on one
# local service: both users register through their windows, the first adds the second as a contact
# by e-mail address, the second accepts from the notifications panel, and both write to each other through their
# windows, then the first sends the second two files that the second saves from their bubbles, a
# third file that the first cancels while it goes (both sides must then agree), a
# text of five lines that must show whole, and a message written while the second is on another
# screen, which must show and be marked read once the second comes back; last, the first signs off
# and on again (by e-mail address) and gets the second's next message.
# The first person adds the contact, opens the conversation and sends the first text and the first
# file by keys alone (keys_steps.sh, which the keys-only run of the whole program uses too); a saved
# file's message, which says where the file went, is closed with Return.
# Screenshots of both sides go to <build>/screenshots/real_chat_*.png.
#
# The two people start exactly as the README tells a new user: the first with scripts/run.sh (which
# starts the local service), the second with scripts/run.sh --home DIR on the same service; a third
# start of a running person's profile is refused with a message. The run has a network of its own
# where the machine allows, so a local service running on the machine does not disturb it.
#
#   chat_window.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../support"
source "$support/xwindow.sh"
xwindow_own_network "$@"
source "$support/xregister.sh"
source "$(dirname "${BASH_SOURCE[0]}")/chat_window_steps.sh"
source "$(dirname "${BASH_SOURCE[0]}")/keys_steps.sh"
xwindow_scenario chat-window real_chat "$@"

# A window manager, as on a desktop: it places the windows and dialogs and activates the main window
# again when a dialog closes (after which the focus must still be where the program put it).
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "the window manager did not start" >&2; exit 1; }

# The files that A sends, and the folder where B saves them: in each one's documents folder, where
# the file dialogs open (not the folder the program was started from).
files=$HOME/Documents
saved=$work/b/home/Documents/saved
mkdir -p "$work/a" "$files" "$saved"
head -c 409600 /dev/urandom >"$files/album.raw"
printf 'Notas de Ana\ncon dos lineas\n' >"$files/notas de Ana.txt"

# start_side SIDE FOLDER [--home DIR]: one person's program, started in FOLDER. Its file dialogs
# open in its documents folder, and names are typed relative to that: a typed full path passes
# through folders that exist (/tmp, ...), and the dialog can keep one of them selected, which then
# wins over the typed text.
start_side() {
    person_start "$@"
    pids+=("$person_pid")
}

click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.4
}
type_text() {
    xdotool type --delay 30 "$1"
    sleep 0.2
}
# The windows overlap on the virtual screen: the one in use is activated (raised and focused by the
# window manager).
activate() {
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
}
shot() {
    activate "$1"
    sleep 0.2
    import -window "$1" "$shots/real_chat_$2.png"
}
focus() {
    activate "$1"
    sleep 0.3
}

blue='srgb\(1,60,166\)'

email_a=ana.real@example.test password_a=Clave-De-Ana-7
start_side a "$work/a"
pa=${pids[-1]}
run_a=$person_run_pid
wa=$(choose_language "$pa")
register_user "$wa" "Ana Real" anareal "$email_a" "$password_a"
start_side b "$work/b" --home "$work/b/home"
pb=${pids[-1]}
wb=$(choose_language "$pb")
# A third start of a profile that runs is refused, and says so.
if third=$(HOME=$work/b/home XDG_CONFIG_HOME=$work/b/home/.config timeout 20 "$program" 2>&1); then :; fi
[[ "$third" == *"already runs for this profile"* ]] || { echo "a third start was not refused: $third" >&2; exit 1; }
kill -0 "$pb" || { echo "the refused start ended the running program" >&2; exit 1; }
register_user "$wb" "Bruno Real" brunoreal bruno.real@example.test Clave-De-Bruno-7

# The chat screen on both sides (the sixth option of the left menu).
contacts=(40 436)
for w in "$wa" "$wb"; do
    focus "$w"
    click "$w" "${contacts[@]}"
    wait_pixel "$w" "${contacts[@]}" "$blue" "the chat screen did not open"
done
sleep 0.5
shot "$wa" 01_a_contacts
# A adds B by e-mail address (the dialog takes a user name or an address), by keys alone (the
# steps of the keys-only run, keys_steps.sh).
focus "$wa"
chat_keys_add_contact "$wa" bruno.real@example.test || { import -window "$wa" "$failure_shot" || true; exit 1; }
shot "$wa" 02_a_contact_added
# B: the request raises the bell's badge; the notifications panel lists it; a press accepts it.
focus "$wb"
wait_pixel "$wb" 805 14 'srgb\(217,48,37\)' "no request badge on B's bell"
shot "$wb" 03_b_badge
click "$wb" 785 29
# The panel's list, its request the current row.
wait_pixel "$wb" 880 115 'srgb\(230,240,247\)' "the notifications panel did not open on the request"
shot "$wb" 04_b_notifications
click "$wb" 780 100
# The question's red "No", in the row of its buttons (the pixels read whole: a search that stops at
# its first match would break the pipe).
asked=
for _ in $(seq 1 300); do
    row=$(import -window "$wb" -crop 440x1+255+394 -depth 8 txt:- 2>/dev/null || true)
    [[ "$row" == *'srgb(179,38,30)'* ]] && { asked=1; break; }
    sleep 0.1
done
[[ -n "$asked" ]] || { echo "the request did not ask whether to accept it" >&2; import -window "$wb" "$failure_shot" || true; exit 1; }
shot "$wb" 05_b_confirm
click "$wb" 407 394
# Accepted: the bell's badge goes.
for _ in $(seq 1 300); do
    [[ "$(pixel "$wb" 805 14)" =~ srgb\(217,48,37\) ]] || break
    sleep 0.1
done
[[ ! "$(pixel "$wb" 805 14)" =~ srgb\(217,48,37\) ]] || { echo "B's request badge stayed after accepting" >&2; exit 1; }
shot "$wb" 06_b_accepted
# Both open the conversation (the first row of the list) and write to each other.
say() {
    focus "$1"
    click "$1" 600 630
    type_text "$2"
    xdotool key Return
    sleep 0.5
}
focus "$wa"
chat_keys_open_first "$wa" || { import -window "$wa" "$failure_shot" || true; exit 1; }
focus "$wb"
click "$wb" 500 150
received='srgb\(246,246,246\)' read='srgb\((30|31),136,229\)'
focus "$wa"
chat_keys_send_text "$wa" "Hola Bruno, soy Ana." || { import -window "$wa" "$failure_shot" || true; exit 1; }
# B shows A's message as a received bubble, and A's bubble then carries the blue "read" mark.
focus "$wb"
wait_pixel "$wb" 300 190 "$received" "A's message did not reach B's window"
focus "$wa"
wait_pixel "$wa" 914 208 "$read" "A's message was not marked read"
say "$wb" "Hola Ana, te leo."
wait_pixel "$wb" 914 263 "$read" "B's message was not marked read"
focus "$wa"
wait_pixel "$wa" 300 245 "$received" "B's message did not reach A's window"
shot "$wa" 07_a_conversation
shot "$wb" 08_b_conversation

# Files: A sends two through the paperclip button and the open-file dialog; both sides show their
# file bubbles; B saves each one with a click on its bubble and the folder chooser, and the saved
# files are the sent ones byte for byte.
# Saves every shown window of process PID beside the failure shot: a dialog is a window of its own.
shot_windows() {
    local d
    for d in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
        import -window "$d" "$shots/real_chat_failed_window_$d.png" || true
    done
}
# answer_dialog PID TITLE PATH NAME: types PATH (relative to the folder the dialog opens in) into the
# file dialog of process PID with this title (opened by the click before), confirms it and waits
# until the dialog is gone; NAME names its screenshot.
answer_dialog() {
    local pid=$1 title=$2 path=$3 name=$4 dialog known
    dialog=$(wait_window "$pid" "$title") || { shot_windows "$pid"; exit 1; }
    known=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
    xdotool windowraise "$dialog" 2>/dev/null || true
    wait_focus "$dialog" || { shot_windows "$pid"; exit 1; }
    xdotool key ctrl+a
    xdotool type --delay 5 "$path"
    sleep 0.5  # the typed path's completion list, when one comes, opens as the typing ends
    import -window "$dialog" "$shots/real_chat_$name.png" || true
    confirm_file_dialog "$pid" "$dialog" "$known" xdotool key && return 0
    shot_windows "$pid"
    echo "the dialog did not take $path" >&2
    exit 1
}
paperclip=(883 631)
file_fill='srgb\(246,138,138\)'
area='srgb\(234,239,247\)'
send_file() {
    focus "$wa"
    click "$wa" "${paperclip[@]}"
    answer_dialog "$pa" "Seleccionar archivo" "$1" "$2"
}
# save_file Y NAME: B clicks the name in its file bubble at height Y, chooses the folder, and waits
# for the file and for the progress overlay to close.
save_file() {
    local y=$1 name=$2
    focus "$wb"
    click "$wb" 300 "$y"
    answer_dialog "$pb" "Buscar carpeta" saved dialog_folder
    for _ in $(seq 1 150); do
        [[ -e "$saved/$name" ]] && break
        sleep 0.2
    done
    if [[ ! -e "$saved/$name" ]]; then
        echo "\"$name\" was not saved; files written since the sources were made:" >&2
        find "$work" -newer "$files/album.raw" -type f ! -name '*.log' >&2 || true
        import -window "$wb" "$shots/real_chat_failed.png" || true
        shot_windows "$pb"
        exit 1
    fi
    # The window's message says where the file went (a blue button in the middle column); Return
    # closes it.
    chat_keys_wait "$wb" 440 250 300 'srgb(1,60,166)' "no message saying where \"$name\" was saved" || {
        import -window "$wb" "$failure_shot" || true
        exit 1
    }
    shot "$wb" "10_b_saved_message"
    xdotool key Return
    wait_pixel "$wb" 600 500 "$area" "the progress overlay or the message stayed after saving \"$name\""
    # The keyboard is back in the editor (its blue ring), though the window manager activated the
    # window as the folder dialog closed.
    chat_keys_wait "$wb" 600 590 60 "$chat_keys_focus_blue" "the focus did not come back to the editor after saving \"$name\"" || {
        import -window "$wb" "$failure_shot" || true
        exit 1
    }
    cmp "$files/$name" "$saved/$name" || { echo "the saved \"$name\" differs from the sent one" >&2; exit 1; }
}
focus "$wa"
chat_keys_send_file "$wa" "$pa" "Seleccionar archivo" album.raw || { import -window "$wa" "$failure_shot" || true; exit 1; }
wait_pixel "$wa" 920 290 "$file_fill" "A's file bubble did not show"
send_file "notas de Ana.txt" dialog_open_spaces
wait_pixel "$wa" 920 345 "$file_fill" "A's second file bubble did not show"
shot "$wa" 09_a_files_sent
focus "$wb"
wait_pixel "$wb" 280 290 "$file_fill" "A's file did not reach B's window"
wait_pixel "$wb" 280 345 "$file_fill" "A's second file did not reach B's window"
shot "$wb" 10_b_files_received
save_file 297 album.raw
save_file 352 "notas de Ana.txt"
shot "$wb" 11_b_saved
# Nothing but the two files in the chosen folder: no work or partial file left beside them.
[[ "$(ls -A "$saved")" == $'album.raw\nnotas de Ana.txt' ]] || { echo "the folder holds more than the saved files:" >&2; ls -la "$saved" >&2; exit 1; }
chat_steps_cancel_file
chat_steps_five_lines
chat_steps_switch_away
chat_steps_sign_off_and_on
echo "real window chat scenario passed"
