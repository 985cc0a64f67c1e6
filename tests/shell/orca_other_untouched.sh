#!/usr/bin/env bash
# The screen-reader scenario's reader is one of its own: another orca of the same user already
# running (a blind developer's own screen reader) is neither ended when the scenario's reader starts
# nor in its way, and it still runs once the scenario has cleaned up. The other one here is a
# process by the name orca's starter looks for ("orca", this user's).
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
source "$support/../shell/orca_steps.sh"
if ! command -v orca >/dev/null; then
    echo "SKIP: no screen reader here (orca; scripts/install-deps.sh --test installs it)" >&2
    exit 77
fi
fail() {
    echo "$1" >&2
    [[ -f "${orca_log:-}" ]] && tail -n 20 "$orca_log" >&2
    [[ -f "$work/orca.log" ]] && cat "$work/orca.log" >&2
    exit 1
}

other_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-other-orca-XXXXXX")
ln -s "$(command -v sleep)" "$other_dir/orca"
"$other_dir/orca" 3600 &
other=$!
end_other() {
    kill -KILL "$other" 2>/dev/null || true
    wait "$other" 2>/dev/null || true
    rm -rf "$other_dir"
}
trap end_other EXIT
# Named so once it has started its program.
for _ in $(seq 1 600); do
    [[ "$(cat "/proc/$other/comm" 2>/dev/null)" == orca ]] && break
    sleep 0.05
done
[[ "$(cat "/proc/$other/comm")" == orca ]] || { echo "the other orca is not named orca" >&2; exit 1; }

# The scenario's own display, buses and reader, ended by its clean-up, in a shell of its own.
(
    xwindow_setup orca-other
    orca_start
    xwindow_alive "$other" || fail "starting the scenario's reader ended the other orca"
    [[ "$(cat "/proc/$other/comm")" == orca ]] || fail "the other orca is not the same process"
    echo "the scenario's reader started beside the other orca"
)
xwindow_alive "$other" || { echo "the scenario's clean-up ended the other orca" >&2; exit 1; }
echo "the other orca still runs"
