# The chat's steps of a real-window run by keyboard alone: no mouse event, only keys sent to the
# focused window, and pixels read back to know where the focus is. Sourced by a run script that has
# sourced tests/support/xwindow.sh (wait_window, wait_focus) and has xdotool and ImageMagick's import.
#
# Contract of each function (W: the main window's id; the window raised and focused by the caller;
# the chat screen shown, in the window's size of 950 x 650; a non-zero return with a line on stderr
# when what it waits for does not come):
#   chat_keys_focus_search W        presses Tab until the search field over the contact list has the
#                                   focus (its blue border shows), wherever the focus was in the window.
#   chat_keys_add_contact W WHO     the add panel by keys (search field, Tab to the list, Tab to "+",
#                                   Return), WHO typed (a user name or an e-mail address), Return adds;
#                                   the window's message that follows is closed with Return.
#   chat_keys_open_first W          the first row of the list opened by Home and Return; the focus is
#                                   then on the message editor (its blue ring shows). The contact must
#                                   have accepted, or there is no editor.
#   chat_keys_send_text W TEXT      from the editor: TEXT typed, Tab to the paperclip, Tab to the send
#                                   button, Return; the focus is back on the emptied editor.
#   chat_keys_send_file W PID TITLE PATH
#                                   from the editor: Tab to the paperclip and Return; in the file dialog
#                                   of process PID titled TITLE (in the program's language), PATH typed
#                                   (relative to the folder it opens in) and Return; waits until the
#                                   dialog has gone and the transfer's overlay with it, and puts the
#                                   focus back on the editor (Shift+Tab when it came back to the
#                                   paperclip).

chat_keys_focus_blue='srgb(76,141,255)'

# chat_keys_column_has W X Y HEIGHT COLOURS: whether a colour of COLOURS (as `import ... txt:` writes
# them, separated by "|") shows in the HEIGHT pixels of column X from row Y down.
# The pixels are read whole before they are searched: a reader that quits at the first match (grep -q)
# ends the writer with a broken pipe when the match is not in its last block of output, and under
# pipefail that reads as "not shown".
chat_keys_column_has() {
    local pixels colour colours
    pixels=$(import -window "$1" -crop 1x"$4"+"$2"+"$3" -depth 8 txt:- 2>/dev/null) || return 1
    IFS='|' read -ra colours <<<"$5"
    for colour in "${colours[@]}"; do
        [[ "$pixels" == *"$colour"* ]] && return 0
    done
    return 1
}

# chat_keys_wait W X Y HEIGHT COLOUR WHAT: waits up to 20 s for chat_keys_column_has.
chat_keys_wait() {
    for _ in $(seq 1 100); do
        chat_keys_column_has "$1" "$2" "$3" "$4" "$5" && return 0
        sleep 0.2
    done
    echo "$6" >&2
    return 1
}

# chat_keys_runs W X COLOUR: how many runs of COLOUR go down column X of W.
chat_keys_runs() {
    import -window "$1" -crop 1x2000+"$2"+0 -depth 8 txt:- 2>/dev/null |
        awk -v c="$3" 'NR > 1 { hit = index($0, c) > 0; if (hit && !inrun) n++; inrun = hit } END { print n + 0 }'
}

# Most keys move the focus, which shows nothing the script can read before it looks for the ring:
# the pause lets the program take each key before the next. Steps whose keys make something show
# wait for that.
chat_keys_key() {
    xdotool key --delay 60 "$@"
    sleep 0.25
}

chat_keys_focus_search() {
    for _ in $(seq 1 60); do
        # The search field's border, between the header's top and the list.
        chat_keys_column_has "$1" 600 60 50 "$chat_keys_focus_blue" && return 0
        chat_keys_key Tab
    done
    echo "Tab never reached the chat's search field" >&2
    return 1
}

chat_keys_add_contact() {
    local w=$1 who=$2
    chat_keys_focus_search "$w" || return 1
    chat_keys_key Tab Tab Return
    sleep 0.5  # the name field opens with its focus, which shows no sign the script can read
    xdotool type --delay 30 "$who"
    sleep 0.3
    chat_keys_key Return
    # The window's message: a white panel with a blue button in the middle column (the button's
    # frame keeps this blue while it has the focus).
    chat_keys_wait "$w" 440 250 300 'srgb(1,60,166)' "no message after adding $who by keys" || return 1
    sleep 0.3
    chat_keys_key Return
    sleep 0.5
}

chat_keys_open_first() {
    local w=$1
    chat_keys_focus_search "$w" || return 1
    chat_keys_key Tab Home Return
    # The editor's ring, along the send strip's top edge.
    chat_keys_wait "$w" 600 590 60 "$chat_keys_focus_blue" "the conversation did not open on its editor" || return 1
}

chat_keys_send_text() {
    local w=$1 text=$2
    xdotool type --delay 30 "$text"
    sleep 0.3
    chat_keys_key Tab Tab Return
    sleep 0.5
    chat_keys_wait "$w" 600 590 60 "$chat_keys_focus_blue" "the focus did not come back to the editor after sending" || return 1
}

chat_keys_send_file() {
    local w=$1 pid=$2 title=$3 path=$4 dialog known before
    # The own file bubbles: their fill down a column near the right edge.
    before=$(chat_keys_runs "$w" 920 'srgb(246,138,138)')
    chat_keys_key Tab Return
    dialog=$(wait_window "$pid" "$title") || { echo "no file dialog \"$title\" after Return on the paperclip" >&2; return 1; }
    known=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
    wait_focus "$dialog" || return 1
    xdotool key ctrl+a
    xdotool type --delay 5 "$path"
    sleep 0.5  # the typed path's completion list, when one comes, opens as the typing ends
    confirm_file_dialog "$pid" "$dialog" "$known" xdotool key || { echo "the file dialog did not take $path" >&2; return 1; }
    xdotool windowfocus "$w" 2>/dev/null || true
    # The transfer's overlay covers the conversation until the file is sent and its bubble shows.
    for _ in $(seq 1 150); do
        (($(chat_keys_runs "$w" 920 'srgb(246,138,138)') > before)) && break
        sleep 0.2
    done
    (($(chat_keys_runs "$w" 920 'srgb(246,138,138)') > before)) || { echo "no file bubble after sending $path by keys" >&2; return 1; }
    # The keys go to the main window again once it has the keyboard back from the dialog's. The
    # focus comes back to the paperclip (its ring in the brand blue), from where Shift+Tab puts it
    # on the editor, or, when the window was given the keyboard again, to the editor itself.
    wait_focus "$w" || return 1
    for _ in $(seq 1 100); do
        chat_keys_column_has "$w" 600 590 60 "$chat_keys_focus_blue" && return 0
        if chat_keys_column_has "$w" 867 605 50 'srgb(1,60,166)'; then
            chat_keys_key shift+Tab
            chat_keys_wait "$w" 600 590 60 "$chat_keys_focus_blue" "Shift+Tab from the paperclip did not reach the editor"
            return
        fi
        sleep 0.2
    done
    echo "the focus came back to neither the paperclip nor the editor after the file" >&2
    return 1
}
