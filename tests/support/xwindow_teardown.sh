#!/usr/bin/env bash
# The real-window scenarios' clean-up is bounded: a started process that does not end on TERM (a
# program stuck on its way out) is killed after the grace, so a scenario that has passed cannot run
# out of its time limit in its clean-up; one that ends on TERM is not waited for longer than it takes.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xwindow.sh"
export xwindow_end_grace=2
pids=()
work=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-teardown-XXXXXX")
# A stopped process holds its TERM until it runs again: it stands for one that does not end on it.
sleep 60 &
stubborn=$!
kill -STOP "$stubborn"
sleep 0.5 &
quick=$!
pids+=("$stubborn" "$quick")
start=$SECONDS
xwindow_cleanup 2>/dev/null
took=$((SECONDS - start))
! kill -0 "$stubborn" 2>/dev/null || { echo "a process that ignored TERM outlived the clean-up" >&2; kill -KILL "$stubborn"; exit 1; }
((took <= 10)) || { echo "the clean-up took ${took}s with a grace of 2s" >&2; exit 1; }
[[ ! -e "$work" ]] || { echo "the work folder stayed" >&2; exit 1; }
echo "bounded clean-up: ${took}s"
