#!/usr/bin/env bash
# VelmorantDesktop in a real window on a virtual display, driven with real keyboard input:
#   1. a first start shows the language chooser; Enter accepts the preselected language and the main
#      window opens;
#   2. a second start while it runs ends at once (one instance per user), with code 0;
#   3. after the first one has gone, a new start opens the main window without asking.
# Screenshots go to <build>/screenshots/real_*.png.
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-window-XXXXXX")
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# Under the sanitizer build: the X keyboard library's strndup of a length-bounded buffer trips the
# strict string checks (a report about the system library, not ours); everything else stays on.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
export DISPLAY=:$((1000 + RANDOM % 2000))
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# Waits for a visible window of the process with this exact title; prints its id.
wait_window() {
    local pid=$1 title=$2 w
    for _ in $(seq 1 300); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
            [[ "$(xdotool getwindowname "$w")" == "$title" ]] && { echo "$w"; return 0; }
        done
        kill -0 "$pid" 2>/dev/null || { echo "process ended before \"$title\" showed" >&2; return 1; }
        sleep 0.1
    done
    echo "no window \"$title\"" >&2
    return 1
}

"$program" 2>/dev/null &
first=$!
pids+=("$first")
chooser=$(wait_window "$first" "Cambio de idioma")
sleep 0.5
import -window "$chooser" "$shots/real_language_chooser.png"
# Real input through the X server's test extension, to the focused window.
xdotool mousemove --window "$chooser" 100 10 click 1
xdotool windowfocus "$chooser" 2>/dev/null || true
sleep 0.3
xdotool key Return
main=$(wait_window "$first" "Velmorant")
sleep 0.5
import -window "$main" "$shots/real_main_window.png"

set +e
timeout 20 "$program" 2>/dev/null
second=$?
set -e
[[ $second -eq 0 ]] || { echo "a second start ended with $second, not 0" >&2; exit 1; }
kill -0 "$first" || { echo "the first instance is gone" >&2; exit 1; }

kill "$first"
wait "$first" 2>/dev/null || true
"$program" 2>/dev/null &
third=$!
pids+=("$third")
main=$(wait_window "$third" "Velmorant")
if xdotool search --onlyvisible --name "Cambio de idioma" >/dev/null 2>&1; then
    echo "the language was asked again" >&2
    exit 1
fi
echo "real window scenario passed"
