# shellcheck shell=bash disable=SC2154  # window, app_pid and shots are the caller's
# The protected-files steps of the keys-only real-window scenario (sourced, not run): encrypt a file
# and make, open and fill a virtual unit, each by keys sent to the X server and nothing else (no
# pointer event; a window is given the keyboard with xdotool's windowfocus where a dialog that closed
# left it nowhere). The caller has a running program on a virtual display (tests/support/xwindow.sh).
#
# What the caller sets before calling:
#   window       the X id of the main window (logged in)
#   app_pid      the program's process id (its dialogs are found as its other visible windows)
#   shots        a folder for screenshots (optional; none are taken without it)
#   protect_keys_shot_prefix
#                what their names start with (optional; keys_protect_ without it)
#   protect_keys_wait_message
#                a command that returns once the window shows a message (optional; the message is
#                also waited for by its pixels)
# FILE and UNIT are typed into the file dialogs as given, and looked for from the caller's folder: full
# paths, or names in the folder the dialogs open in when the caller runs from that folder.
#
# protect_keys_encrypt_file FILE
#   Before: the encryption screen is shown in encrypt mode, as the menu leaves it, with its options as
#   they start (own key "I", output beside the source, originals kept), and the keyboard focus on the
#   screen's first control, the "I" key choice (from the menu, the third Tab: the bell and the user
#   name come first).
#   Does: Tab to "Open files", Return, the file's path typed into the file dialog, Tab on to "Encrypt",
#   Return; waits for FILE.kxp; Return closes the success message.
#   After: FILE.kxp exists (the function fails without it); the screen lists FILE; the focus is back
#   on "Encrypt".
#
# protect_keys_make_and_open_unit UNIT NAME FILE
#   Before: the virtual-units screen shows its list, the user has no unit yet, and the focus is on the
#   screen's first control, the "Import existing unit" link (from the menu, the third Tab).
#   Does: Tab to the add button, Return opens the wizard; Return, NAME typed, Tab, Space opens the
#   save dialog, UNIT typed; Return on the storage choice goes to the security page, Return creates
#   the unit (the own key, no password), Return finishes. Shift+Tab to the list, Return opens the unit;
#   Shift+Tab three times to "Open files", Return, FILE typed; waits until the unit has grown.
#   After: UNIT exists and holds FILE; the unit's page is shown, its window has the keyboard (the
#   focus is where the window came back with it: without a window manager, on its first control, the
#   "Back" link, whose Return goes back to the list).

# Each key's effect differs and most show nothing the script can read; the pause lets the program
# take it before the next. Steps whose key makes something show or go wait for that.
protect_keys__key() {
    xdotool key --delay 60 "$@"
    sleep 0.35
}

protect_keys__visible() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true; }

# Waits (up to 300 looks) until window $1 no longer shows; else prints $2 and fails.
protect_keys__gone() {
    for _ in $(seq 1 300); do
        grep -qx "$1" <<<"$(protect_keys__visible)" || return 0
        sleep 0.1
    done
    echo "$2" >&2
    return 1
}


protect_keys__shot() {
    [[ -n "${shots:-}" ]] || return 0
    import -window "$1" "$shots/${protect_keys_shot_prefix:-keys_protect_}$2.png" 2>/dev/null || true
}

# The program's visible window other than the known ones (a dialog that has just opened).
protect_keys__new_window() {
    local w found=""
    for _ in $(seq 1 150); do
        for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
            local known=0 k
            for k in "$@"; do [[ "$w" == "$k" ]] && known=1; done
            ((known)) || found=$w
        done
        [[ -n "$found" ]] && break
        sleep 0.1
    done
    [[ -n "$found" ]] || { echo "no new window of the program" >&2; return 1; }
    echo "$found"
}

# Types a path into the file dialog that has just opened over the given windows, and confirms it;
# the keyboard then goes back to the first of those windows (on a display without a window manager
# nobody else gives it back).
protect_keys__answer_dialog() {
    local path=$1 back=$2
    shift
    local dialog known
    dialog=$(protect_keys__new_window "$@") || return 1
    known=$(protect_keys__visible)
    wait_focus "$dialog" || return 1
    protect_keys__key ctrl+a
    xdotool type --delay 5 "$path"
    sleep 0.4  # the typed path's completion list, when one comes, opens as the typing ends
    confirm_file_dialog "$app_pid" "$dialog" "$known" protect_keys__key || return 1
    wait_focus "$back"
}

protect_keys_encrypt_file() {
    local file=$1
    # "I" (the checked choice), then past the disabled key buttons: the back arrow, "Open files".
    protect_keys__key Tab Tab
    protect_keys__key Return
    protect_keys__answer_dialog "$file" "$window" || return 1
    # Open folders, Delete, Settings, the list, Encrypt.
    protect_keys__key Tab Tab Tab Tab Tab
    protect_keys__shot "$window" encrypt_ready
    protect_keys__key Return
    for _ in $(seq 1 300); do [[ -s "$file.kxp" ]] && break; sleep 0.1; done
    [[ -s "$file.kxp" ]] || { echo "no $file.kxp after Encrypt" >&2; return 1; }
    if [[ -n "${protect_keys_wait_message:-}" ]]; then
        "$protect_keys_wait_message" || { echo "no message after Encrypt" >&2; return 1; }
    fi
    # The message dims the window round it and slides in: its button in place, with the focus, is
    # where it comes to rest.
    wait_pixel "$window" 100 600 'srgb\(85,85,85\)' "the window was not dimmed by a message" || return 1
    wait_pixel "$window" 475 395 'srgb\(7,69,169\)' "the message's button did not come to its place" || return 1
    protect_keys__shot "$window" encrypted
    protect_keys__key Return  # closes the success message
}

protect_keys_make_and_open_unit() {
    local unit=$1 name=$2 file=$3 wizard size
    # The import link, then (no unit listed yet) the add button.
    protect_keys__key Tab
    protect_keys__key Return
    wizard=$(protect_keys__new_window "$window") || return 1
    wait_focus "$wizard" || return 1
    protect_keys__key Return  # welcome page: Next; the focus goes to the name
    xdotool type --delay 20 "$name"
    protect_keys__key Tab  # the "..." button: where to save
    protect_keys__key space
    protect_keys__answer_dialog "$unit" "$wizard" "$window" || return 1
    protect_keys__key Tab  # the storage choice (dynamic); Return takes the page's default, Next
    protect_keys__shot "$wizard" wizard_data
    protect_keys__key Return
    protect_keys__key Return  # security page (own key, no password): Create
    for _ in $(seq 1 300); do [[ -s "$unit" ]] && break; sleep 0.1; done
    # The last page has no buttons but "Finish" on the right: where "Previous" was, it is white.
    wait_pixel "$wizard" 200 430 'white|srgb\(255,255,255\)' "the wizard did not come to its last page" || return 1
    protect_keys__shot "$wizard" wizard_done
    protect_keys__key Return  # Finish
    protect_keys__gone "$wizard" "the wizard stayed open after Finish" || return 1
    wait_focus "$window" || return 1
    [[ -s "$unit" ]] || { echo "the wizard made no $unit" >&2; return 1; }
    # Back on the add button: the list is before it; Return opens its current (first) unit.
    protect_keys__key shift+Tab
    protect_keys__key Return
    sleep 0.8  # the unit's page slides in: nothing tells when it is still
    protect_keys__shot "$window" unit_open
    size=$(stat -c %s "$unit")
    # From the unit's files: Delete, Open folders, Open files.
    protect_keys__key shift+Tab shift+Tab shift+Tab
    protect_keys__key Return
    protect_keys__answer_dialog "$file" "$window" || return 1
    for _ in $(seq 1 300); do (($(stat -c %s "$unit") > size)) && break; sleep 0.1; done
    # The file's icon in the list's first row.
    wait_pixel "$window" 290 170 'srgb\(213,211,207\)' "the unit's list did not show the file" || return 1
    protect_keys__shot "$window" unit_filled
    (($(stat -c %s "$unit") > size)) || { echo "the unit did not take $file" >&2; return 1; }
}
