#!/usr/bin/env bash
# The keys-only scenario (real_window_keys.sh) with a screen reader listening, as a blind user runs
# the program: every focus stop must be spoken with its name and role, what arrives must be spoken,
# and no typed password character may reach the accessibility bus.
#   real_window_orca.sh PROGRAM SERVICE_PROGRAM SCREENSHOT_DIR
# The reader paces the walk: each key waits until the reader has taken and presented what the last
# one caused (orca_steps.sh), however far behind a busy machine keeps it, so one walk tells.
VELMORANT_KEYS_ORCA=1 exec bash "$(dirname "${BASH_SOURCE[0]}")/real_window_keys.sh" "$@"
