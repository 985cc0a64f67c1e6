# The screen reader's part of the keys-only scenario (sourced by real_window_keys.sh when
# VELMORANT_KEYS_ORCA is set, after xwindow_scenario; uses its key, to_menu and fail):
#   orca_start        the session bus and the accessibility bus, and the screen reader (the Debian
#                     package's orca, its speech server left off) writing its debug log; started as a
#                     reader of its own (orca_own.py): another orca of the user is left as it runs
#   orca_settle       waits until the reader has caught up (its queue taken, nothing being presented,
#                     its log still for a moment; orca_watch.py follows the log): each key and text
#                     of the scenario waits for it
#                     (keys_settle), as a user waits to hear the last one; no fixed pause between keys
#   walk_round W      from a menu entry of window W, Tab round the window's whole Tab chain back to the
#                     menu, as a blind user exploring a screen does (nothing without the reader)
#   orca_to_editor W  from the menu, Tab on to the open conversation's editor
# The scenario's keys and the shared steps' keys go one at a time, each waiting for the reader (key,
# type_text, chat_keys_key, protect_keys__key), as a user listens before the next key.
#   orca_finish ARGS  keeps the log beside the screenshots and checks it (orca_log_check.py ARGS):
#                     every focus stop spoken with its name and role, no password character on the
#                     bus, what arrived spoken
orca_start() {
    source "$support/../ui/a11ybus.sh"
    if ! command -v orca >/dev/null; then
        echo "SKIP: no screen reader here (orca; scripts/install-deps.sh --test installs it)" >&2
        exit 77
    fi
    a11ybus_start
    orca_log=$work/orca-debug.log
    # A reader of its own, on this display and session bus: no other orca of the user (their own
    # screen reader on their desktop) is ended or asked (orca_own.py). It may not end on a polite
    # signal: the clean-up's one ends it for good. Its exit status is kept for the wait below.
    # The starter runs under the reader's own interpreter (the first line of its program).
    local python
    python=$(sed -n '1s/^#! *//p' "$(command -v orca)")
    bash -c '$4 "$3" --disable speech --user-prefs "$1/orca-prefs" --debug-file="$2" >"$1/orca.log" 2>&1 &
        reader=$!
        trap "kill -KILL $reader 2>/dev/null; exit 0" TERM
        wait $reader
        echo $? >"$1/orca.status"' bash "$work" "$orca_log" "$support/../shell/orca_own.py" "$python" &
    pids+=($!)
    # Started when it listens for focus changes; the limit only counts if it neither does nor ends.
    local i
    for i in $(seq 1 1200); do
        if grep -q "registering listener for: object:state-changed:focused" "$orca_log" 2>/dev/null; then
            coproc orca_watch { exec python3 "$support/../shell/orca_watch.py" "$orca_log"; }
            pids+=("$orca_watch_PID")
            # Its pipes as plain descriptors: a co-process's own are closed in subshells, and the
            # shared steps run some keys in one.
            exec {orca_ask}>&"${orca_watch[1]}" {orca_answer}<&"${orca_watch[0]}"
            return 0
        fi
        if [[ -s "$work/orca.status" ]]; then
            [[ "$(cat "$work/orca.status")" == 77 ]] && { cat "$work/orca.log" >&2; exit 77; }
            break
        fi
        sleep 0.1
    done
    fail "the screen reader did not start (see orca.log)"
}

# orca_settle [--after-key]: waits until the reader has caught up, as a user waits to hear the last
# key's outcome: (after a key) it has taken the key, none of the events it queued is left untaken, it
# is presenting nothing, and its log stays so for a moment that grows with how long the reader took
# (orca_watch.py, which follows the log as it grows). Paced by the reader, not by the clock: a step
# gives up after orca_step_looks looks of a fortieth of a second (a loaded machine makes each look
# longer), leaving what the reader missed to the log's check.
orca_mark=0
orca_step_looks=${orca_step_looks:-4800}
orca_settle() {
    local need_key=0 verdict offset
    [[ "${1:-}" == --after-key ]] && need_key=1
    echo "settle $need_key $orca_step_looks" >&"$orca_ask"
    read -r verdict offset <&"$orca_answer" || fail "the screen reader's log watcher ended"
    [[ "$verdict" == ok ]] || echo "the screen reader had not caught up after $orca_step_looks looks" >&2
    orca_mark=$offset
}
# Each key and text of the scenario (the xdotool wrapper) waits for the reader.
keys_settle() { orca_settle --after-key; }
# orca_ready: before a key, the reader has caught up with what happened since the last one (a window
# that opened, a job that ended): at once when its log has not grown since.
orca_ready() {
    [[ "$(stat -c %s "$orca_log" 2>/dev/null || echo 0)" == "$orca_mark" ]] || orca_settle
}
# The scenario's xdotool (its guard against pointer events) stays underneath as keys_xdotool.
if declare -F xdotool >/dev/null; then
    eval "keys_xdotool() $(declare -f xdotool | tail -n +2)"
    xdotool() {
        if [[ "$1" == key || "$1" == type ]]; then orca_ready; fi
        keys_xdotool "$@"
    }
fi

# With the reader listening, the reader paces the keys: no fixed pause after them.
key() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --delay 40 "$1"; }
chat_keys_key() {
    local k
    for k in "$@"; do xdotool key "$k"; done
}
protect_keys__key() {
    local k
    for k in "$@"; do xdotool key "$k"; done
}

# orca_last_locus: "role | name" of the control the reader last went to.
orca_last_locus() {
    sed -n 's/.* - ORCA: Changing locusOfFocus from .* to \[\(.*\)\]\. Notify: .*/\1/p' "$orca_log" | tail -n 1
}

# orca_last_stop: "role | name" of the last control the program told the reader has the focus.
orca_last_stop() {
    sed -n 's/.* - EVENT MANAGER: object:state-changed:focused for \[\(.*\)\] in \[application | Velmorant\] (1, .*/\1/p' \
        "$orca_log" | tail -n 1
}

# orca_tab_to W REGEX WHAT: Tab until the focused control's "role | name" matches REGEX (whole); the
# reader's log says where the focus is.
orca_tab_to() {
    local i
    for i in $(seq 1 60); do
        key Tab
        [[ "$(orca_last_stop)" =~ ^$2$ ]] || continue
        # There: what comes next waits until the reader has said it.
        for i in $(seq 1 100); do
            [[ "$(orca_last_locus)" =~ ^$2$ ]] && break
            sleep 0.1
        done
        orca_settle
        return 0
    done
    fail "Tab never reached $3 (last: $(orca_last_stop))" "$1"
}

walk_round() {
    [[ -n "${orca_log:-}" ]] || return 0
    orca_tab_to "$1" "page tab \\| (Code|Decipher|Hide in a picture|Extract from a picture|Virtual units|Share|Configuration)" \
        "the menu"
}

orca_to_editor() {
    orca_tab_to "$1" "text \\| Write the message" "the conversation's editor"
}

# orca_wait_spoken: waits (up to 30 s) until the reader has spoken since it last went to a control: a
# program still starting may keep it waiting for an answer, its log still all the while.
orca_wait_spoken() {
    local i at
    for i in $(seq 1 300); do
        at=$(grep -n " - ORCA: Changing locusOfFocus " "$orca_log" | tail -n 1 | cut -d: -f1)
        tail -n +"${at:-1}" "$orca_log" | grep -q " - SPEECH OUTPUT: " && return 0
        sleep 0.1
    done
}

orca_finish() {
    orca_wait_spoken
    orca_settle
    cp "$orca_log" "$shots/${prefix}_orca_debug.log"
    python3 "$support/../shell/orca_log_check.py" "$orca_log" --app Velmorant "$@" ||
        fail "the screen reader did not hear the program as it should (${prefix}_orca_debug.log)" root
}
