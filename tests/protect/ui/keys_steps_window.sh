#!/usr/bin/env bash
# The keys-only protect steps (keys_steps.sh) against the encryption and units harnesses in real
# windows on a virtual display: a file is encrypted, a unit made, opened and filled. Only the start
# state each step function expects is set with the pointer (one click on a link or button, its dialog
# dismissed with Escape); the steps themselves send keys only.
#   keys_steps_window.sh <encdec_window_harness> <vunits_window> <screenshots folder>
set -euo pipefail
encdec_harness=$1
units_harness=$2
shots=$3
mkdir -p "$shots"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../support/xwindow.sh"
source "$here/keys_steps.sh"
xwindow_setup pui-keys

# 1. Encrypt a file: from the key choice ("I"), the start state of protect_keys_encrypt_file.
mkdir -p "$work/docs" "$work/data"
printf 'secret notes\n' >"$work/data/notes.txt"
"$encdec_harness" "$work/docs" "$work/enc-pos.txt" >"$work/out.txt" 2>"$work/err.txt" &
app_pid=$!
pids+=("$app_pid")
wait_line "$work/out.txt" '^ready$' || true
window=$(wait_window "$app_pid" Velmorant)
sleep 0.8  # a window just shown may not take a click yet, and shows nothing when it does
xy=$(awk '$1 == "btnAbrirArchivos" { print $2, $3; exit }' "$work/enc-pos.txt")
[[ -n "$xy" ]] || { echo "no position for Open files" >&2; exit 1; }
# The start state: the pointer puts the focus on "Open files" (its dialog goes with Escape), and
# Shift+Tab twice takes it back over the arrow to the key choice.
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $xy click 1
dialog=$(protect_keys__new_window "$window") || exit 1
wait_focus "$dialog" || exit 1
xdotool key Escape
protect_keys__gone "$dialog" "the file dialog stayed open after Escape" || exit 1
wait_focus "$window" || exit 1
xdotool key shift+Tab shift+Tab
sleep 0.4
# The harness prints each message the window shows ("shown: <text>").
wait_shown() { wait_line "$work/out.txt" '^shown: '; }
protect_keys_wait_message=wait_shown protect_keys_encrypt_file "$work/data/notes.txt"
# Return closed the message; a loaded machine can take a while to handle the key.
wait_line "$work/out.txt" '^message: ' || true
grep -q '^message: Successful encryption' "$work/out.txt" || { echo "no success message" >&2; cat "$work/out.txt" >&2; exit 1; }
xwindow_end "$app_pid"

# 2. Make, open and fill a unit: from the import link, the start state of
#    protect_keys_make_and_open_unit (the user has no unit yet).
"$units_harness" "$work/docs2" "$work/pos.txt" 2>"$work/v.log" &
app_pid=$!
pids+=("$app_pid")
for _ in $(seq 1 200); do [[ -s "$work/pos.txt" ]] && break; sleep 0.1; done
window=$(wait_window "$app_pid" Velmorant)
sleep 0.8  # as above
xy=$(awk '$1 == "Label9" { print $2, $3; exit }' "$work/pos.txt")
[[ -n "$xy" ]] || { echo "no position for the import link" >&2; exit 1; }
# shellcheck disable=SC2086
xdotool mousemove $xy click 1
dialog=$(protect_keys__new_window "$window") || exit 1
wait_focus "$dialog" || exit 1
xdotool key Escape
protect_keys__gone "$dialog" "the import dialog stayed open after Escape" || exit 1
wait_focus "$window" || exit 1
protect_keys_make_and_open_unit "$work/Trip.kxvu" Trip "$work/data/notes.txt"
echo "keys-only protect steps passed"
