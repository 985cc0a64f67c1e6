#!/usr/bin/env bash
# The virtual-units screen on the offscreen platform:
#   opening a unit of 80,000 entries and showing its top folder (goal: under 1 s), against the engine's
#   bare open of the same unit in the same run, for entries spread over folders and all in one folder;
#   filling a unit with one 512 MiB file: the longest gap between two progress refreshes (goal: at most
#   100 ms) and the time from a cancel to the overlay closing (goal: within 0.5 s).
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
tool="$BENCH_BUILD/bench/vunits/vunits_screen"
work="$BENCH_WORK/vunits"
mkdir -p "$work"
export TMPDIR="$work"
for layout in spread flat; do
    read -r engine screen items < <("$tool" open "$work" 80000 "$layout")
    python3 - "$layout" "$engine" "$screen" "$items" <<'PY'
import sys
layout, engine, screen, items = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
print(f"open 80,000 entries ({layout}, {items} items shown): engine {engine:.3f} s, screen {screen:.3f} s,"
      f" ratio {screen/engine:.2f}; goal under 1 s: {'met' if screen < 1.0 else 'MISSED'}")
PY
    rm -f "$work"/*.kxvu
done
read -r tick change cancel < <("$tool" fill "$work" "${FILL_MIB:-512}")
echo "fill: progress refreshed at least every ${tick} ms (shown values changed at least every ${change} ms)," \
     "goal 100 ms: $([[ $tick -le 100 ]] && echo met || echo MISSED); cancel closed the overlay in ${cancel} ms," \
     "goal 500 ms: $([[ $cancel -le 500 ]] && echo met || echo MISSED)"
rm -rf "$work"
