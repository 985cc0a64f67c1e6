#!/usr/bin/env bash
# VelmorantDesktop in a real window on a virtual display, driven with real keyboard input:
#   1. a first start shows the language chooser; Enter accepts the preselected language and the main
#      window opens;
#   2. a second start while it runs ends at once (one instance per user), with code 3;
#   3. after the first one has gone, a new start opens the main window without asking.
# Screenshots go to <build>/screenshots/real_*.png.
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/xwindow.sh"
xwindow_setup window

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
# Its outcome is what counts; the limit only keeps a start that never ends from holding the run.
timeout 90 "$program" 2>/dev/null
second=$?
set -e
[[ $second -eq 3 ]] || { echo "a second start ended with $second, not 3" >&2; exit 1; }
kill -0 "$first" || { echo "the first instance is gone" >&2; exit 1; }

xwindow_end "$first"
"$program" 2>/dev/null &
third=$!
pids+=("$third")
main=$(wait_window "$third" "Velmorant")
if xdotool search --onlyvisible --name "Cambio de idioma" >/dev/null 2>&1; then
    echo "the language was asked again" >&2
    exit 1
fi
echo "real window scenario passed"
