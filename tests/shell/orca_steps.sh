# The screen reader's part of the keys-only scenario (sourced by real_window_keys.sh when
# VELMORANT_KEYS_ORCA is set, after xwindow_scenario; uses its key, to_menu and fail):
#   orca_start        the session bus and the accessibility bus, and the screen reader (the Debian
#                     package's orca, its speech server left off) writing its debug log
#   keys_settle       waits until the reader has caught up (its log still for a moment): each key
#                     and text of the scenario waits for it, as a user waits to hear the last one
#   walk_round W      from a menu entry of window W, Tab round the window's whole Tab chain back to the
#                     menu, as a blind user exploring a screen does (nothing without the reader)
#   orca_to_editor W  from the menu, Tab on to the open conversation's editor (its ring shows)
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
    orca --replace --disable speech --user-prefs "$work/orca-prefs" --debug-file="$orca_log" \
        >"$work/orca.log" 2>&1 &
    pids+=($!)
    local i
    for i in $(seq 1 200); do
        grep -q "registering listener for: object:state-changed:focused" "$orca_log" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the screen reader did not start (see orca.log)"
}

keys_settle() {
    local size last=-1 still=0 i
    for i in $(seq 1 150); do
        size=$(stat -c %s "$orca_log" 2>/dev/null || echo 0)
        if [[ "$size" == "$last" ]]; then
            ((++still >= 4)) && return 0
        else
            still=0
        fi
        last=$size
        sleep 0.1
    done
}

walk_round() {
    [[ -n "${orca_log:-}" ]] || return 0
    key Tab
    to_menu "$1" Tab
}

orca_to_editor() {
    local i
    for i in $(seq 1 40); do
        chat_keys_column_has "$1" 600 590 60 "$chat_keys_focus_blue" && return 0
        key Tab
    done
    fail "Tab never came back to the conversation's editor"
}

orca_finish() {
    cp "$orca_log" "$shots/${prefix}_orca_debug.log"
    python3 "$support/../shell/orca_log_check.py" "$orca_log" --app Velmorant "$@" ||
        fail "the screen reader did not hear the program as it should (${prefix}_orca_debug.log)"
}
