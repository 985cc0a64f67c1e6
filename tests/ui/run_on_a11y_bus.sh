#!/usr/bin/env bash
# Runs a test program as a screen reader's user runs the program: on a virtual display, with the
# session bus and the accessibility bus and the toolkit's bridge to it on (the toolkit raises no
# accessibility event without it). Ends as skipped (77) where there is no such bus.
#   run_on_a11y_bus.sh PROGRAM [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/xwindow.sh"
source "$here/a11ybus.sh"
xwindow_setup a11y-events
a11ybus_start
QT_QPA_PLATFORM=xcb "$@"
