#!/usr/bin/env bash
# Times our engines against baseline tools in one run and prints the ratios.
#   bash bench/run.sh            every section
#   bash bench/run.sh stego      only sections whose file name contains "stego"
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export BENCH_BUILD=$PWD/build-bench
cmake -S . -B "$BENCH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANT_BUILD_TESTS=OFF -DVELMORANT_BUILD_BENCH=ON >/dev/null
# Other builds may share the machine: no more than four jobs.
cmake --build "$BENCH_BUILD" -j"${BENCH_JOBS:-4}" >/dev/null
export BENCH_WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmorant-bench-XXXXXX")
trap 'rm -rf "$BENCH_WORK"' EXIT
# A section whose check fails says so and the others still run; the run fails at the end.
failed=()
for section in bench/sections/*.sh; do
    [[ -e "$section" ]] || continue
    [[ -z "${1:-}" || "$section" == *"$1"* ]] || continue
    echo "== $(basename "$section" .sh)"
    bash "$section" || failed+=("$(basename "$section" .sh)")
done
if ((${#failed[@]})); then
    echo "failed: ${failed[*]}"
    exit 1
fi
