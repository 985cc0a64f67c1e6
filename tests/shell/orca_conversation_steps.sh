# The screen reader's part of the keys-only scenario that reads a conversation (sourced by
# real_window_keys.sh after orca_steps.sh, when a screen reader listens; uses its key, to_menu,
# open_entry, focus_window, shot, fail and the chat's keys_steps.sh). Run once both people have the
# conversation open and the first has sent a text and a file (step_send):
#   1. the first person goes to another screen (the first entry of the menu); the second sends three
#      texts: each is heard once, "New message from <second>: <text>", though the first person's
#      conversation is not on screen;
#   2. the first goes back to the chat, which shows the conversation again (catching up on what it
#      missed), goes back to the list and opens the conversation anew: no message of its history is
#      heard as new;
#   3. from the editor, Shift+Tab to the message area: the reader is on the newest message; Up four
#      times: each of the five newest messages is heard with its sender, its text, its time and, for
#      the first person's own, its state ("Read": the second had the conversation open).
# The keys wait for the reader as all of the scenario's do (orca_steps.sh); a check waits until what it
# looks for is in the reader's log (up to 60 s), never for a fixed time.

# orca_conv_speech OFFSET: what the reader said since the byte OFFSET of its log, one utterance a line.
orca_conv_speech() {
    tail -c +$(($1 + 1)) "$orca_log" | sed -n "s/^[^ ]* - SPEECH OUTPUT: '\(.*\)'.*$/\1/p"
}

# orca_conv_wait_said OFFSET TEXT WHAT: waits until the reader has said TEXT (a fixed string) since
# OFFSET; else fails with WHAT.
orca_conv_wait_said() {
    local i
    for i in $(seq 1 600); do
        orca_conv_speech "$1" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    fail "$3: the reader never said \"$2\""
}

# orca_conv_times: the times (HH:MM) a message of the last 20 minutes can show, one a line.
orca_conv_times() {
    local m
    for m in $(seq 0 20); do date -d "-$m min" +%H:%M; done
}

# orca_conv_heard_item OFFSET SENDER TEXT STATE: the reader said, since OFFSET, the message item
# "SENDER: TEXT, HH:MM" followed by ", STATE" when STATE is given, with a time of the last minutes.
orca_conv_heard_item() {
    local said expected time ok=
    said=$(orca_conv_speech "$1")
    for time in $(orca_conv_times); do
        expected="$2: $3, $time"
        [[ -n "$4" ]] && expected+=", $4"
        if grep -qF -- "$expected" <<<"$said"; then
            ok=1
            break
        fi
    done
    [[ -n "$ok" ]] || fail "the reader did not say the message \"$2: $3, <time>${4:+, $4}\"; it said: $(tr '\n' '|' <<<"$said")"
}

step_orca_conversation() {
    local mark n text
    local -a texts=("First from Bruno" "Second from Bruno" "Third from Bruno")
    # 1. Another screen for the first person; the second sends three texts, each heard once.
    focus_window "$main"
    to_menu "$main" Tab
    open_entry "$main" 0
    mark=$(stat -c %s "$orca_log")
    for text in "${texts[@]}"; do
        focus_window "$wb"
        chat_keys_send_text "$wb" "$text" || fail "the second person could not send \"$text\"" "$wb"
        orca_conv_wait_said "$mark" "New message from brunoteclas: $text" "an arrival on another screen"
    done
    focus_window "$main"
    orca_settle
    for text in "${texts[@]}"; do
        n=$(orca_conv_speech "$mark" | grep -cF -- "New message from brunoteclas: $text" || true)
        ((n == 1)) || fail "\"New message from brunoteclas: $text\" was said $n times, not once"
    done
    shot 23_orca_arrivals_elsewhere

    # 2. Back to the chat, which shows the conversation; back to the list; the conversation opened
    # again from it. Its history is not news.
    mark=$(stat -c %s "$orca_log")
    to_menu "$main" shift+Tab
    open_entry "$main" 5
    orca_tab_to "$main" "push button \\| Back" "the conversation's back button"
    key Return
    chat_keys_open_first "$main" || fail "the conversation did not open again by keys"
    orca_settle
    if orca_conv_speech "$mark" | grep -qF "New message from"; then
        fail "opening the conversation announced its history: $(orca_conv_speech "$mark" | grep -F "New message from" | head -n 3 | tr '\n' '|')"
    fi
    shot 24_orca_conversation_reopened

    # 3. The message area, on its newest message; Up through the four before it.
    mark=$(stat -c %s "$orca_log")
    for n in $(seq 1 6); do
        key shift+Tab
        [[ "$(orca_last_stop)" == "list item | brunoteclas: Third from Bruno, "* ]] && break
    done
    [[ "$(orca_last_stop)" == "list item | brunoteclas: Third from Bruno, "* ]] ||
        fail "Shift+Tab from the editor did not land on the newest message (last: $(orca_last_stop))"
    orca_conv_wait_said "$mark" "brunoteclas: Third from Bruno, " "the newest message"
    orca_settle
    orca_conv_heard_item "$mark" brunoteclas "Third from Bruno" ""
    shot 25_orca_newest_message
    local -a senders=(brunoteclas brunoteclas You You)
    local -a bodies=("Second from Bruno" "First from Bruno" "File keys album.raw" "Hello Bruno, by keys alone.")
    local -a states=("" "" Read Read)
    for n in 0 1 2 3; do
        mark=$(stat -c %s "$orca_log")
        key Up
        orca_conv_wait_said "$mark" "${senders[n]}: ${bodies[n]}, " "message $((n + 2)) by the Up key"
        orca_settle
        orca_conv_heard_item "$mark" "${senders[n]}" "${bodies[n]}" "${states[n]}"
    done
    shot 26_orca_oldest_read
}
