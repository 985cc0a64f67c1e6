#!/usr/bin/env bash
# The real-window scenarios' clean-up is bounded: a started process that does not end on TERM (a
# program stuck on its way out) is killed once its grace is over, so a scenario that has passed cannot
# run out of its time limit in its clean-up, and one that ends on TERM is not killed. A local service
# left behind with its state in the work folder is ended; another run's service is left alone.
# What each process met is checked, not how long it took: a clean-up that waited on the stuck one
# for good would never return (the test's time limit ends it).
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xwindow.sh"
export xwindow_end_grace=2
pids=()
work=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-teardown-XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-teardown-other-XXXXXX")
# A stopped process holds its TERM until it runs again: it stands for one that does not end on it.
sleep 60 &
stubborn=$!
kill -STOP "$stubborn"
sleep 60 &
quick=$!
pids+=("$stubborn" "$quick")
# Stand-ins for local services (named as run.sh starts them) with their state here and elsewhere.
python3 -c 'import time; time.sleep(600)' velmorant_localservice --port 1 --state "$work/home/service" &
ours=$!
python3 -c 'import time; time.sleep(600)' velmorant_localservice --port 1 --state "$elsewhere/service" &
theirs=$!
finish() {
    kill -KILL "$stubborn" "$quick" "$ours" "$theirs" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work" "$elsewhere"
}
trap finish EXIT
xwindow_cleanup 2>"$elsewhere/said"
said=$(cat "$elsewhere/said")
! kill -0 "$stubborn" 2>/dev/null || { echo "a process that ignored TERM outlived the clean-up" >&2; exit 1; }
[[ "$said" == *"process $stubborn did not end within 2s of TERM: killed"* ]] ||
    { echo "the stuck process was not killed after its grace: $said" >&2; exit 1; }
! kill -0 "$quick" 2>/dev/null || { echo "a process that ends on TERM outlived the clean-up" >&2; exit 1; }
[[ "$said" != *"process $quick "* ]] || { echo "a process that ends on TERM was killed: $said" >&2; exit 1; }
! xwindow_alive "$ours" || { echo "the service with its state in the work folder outlived the clean-up" >&2; exit 1; }
xwindow_alive "$theirs" || { echo "the clean-up ended another run's service" >&2; exit 1; }
[[ ! -e "$work" ]] || { echo "the work folder stayed" >&2; exit 1; }
echo "bounded clean-up: the stuck process killed after its grace, the rest ended on TERM"
