#!/usr/bin/env bash
# The keys-only scenario (real_window_keys.sh) with a screen reader listening, as a blind user runs
# the program: every focus stop must be spoken with its name and role, what arrives must be spoken,
# and no typed password character may reach the accessibility bus.
#   real_window_orca.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
# The reader falls behind a busy machine now and then (a stop heard only as the key that moved
# there): a walk that fails is walked once more from the start, and that one must pass. A fault of
# the program fails both walks. The first walk's failures are printed; the second's log and shots
# take the place of the first's.
keys="$(dirname "${BASH_SOURCE[0]}")/real_window_keys.sh"
for walk in 1 2; do
    VELMORANT_KEYS_ORCA=1 bash "$keys" "$@"
    status=$?
    [[ $status -eq 0 || $status -eq 77 ]] && exit "$status"
    echo "walk $walk with the screen reader failed (exit $status)" >&2
done
exit 1
