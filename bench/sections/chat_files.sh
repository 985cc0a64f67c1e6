#!/usr/bin/env bash
# Chat files: a 64 MiB random file sent by one client (encrypted under the pair's key, uploaded
# through the local service's file channel on loopback) and received by the other (downloaded,
# decrypted into a folder), against age encrypting plus decrypting the same file plus two copies of
# it, in the same run (best of RUNS runs each, default 3), shown for comparison.
# The encryption streams into the upload and the decryption reads the download as it arrives, so a
# run's floor is the cipher's two passes alone: printed as the ceiling, with where each run's
# transfer ended. Goal: within 1.1x of that ceiling (the baseline lies below the cipher's own two
# passes, so a goal against it says nothing of the transfer).
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
tool="$BENCH_BUILD/bench/chat_files"
work="$BENCH_WORK/chat_files"
mkdir -p "$work"
export TMPDIR="$work"
head -c $((64 * 1024 * 1024)) /dev/urandom >"$work/plain.bin"
sync
age-keygen -o "$work/age.key" 2>/dev/null
recipient=$(grep -o 'age1[0-9a-z]*' "$work/age.key" | head -1)

best() {  # best wall time in seconds over RUNS runs of a command
    local best_t=""
    for _ in $(seq "${RUNS:-3}"); do
        local t0 t1
        t0=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s.%N)
        best_t=$(python3 -c "import sys; a=float(sys.argv[1]); b=float(sys.argv[2]) - float(sys.argv[3]); print(b if a < 0 or b < a else a)" "${best_t:--1}" "$t1" "$t0")
    done
    echo "$best_t"
}

baseline() {  # what the baseline does for one file: two copies, encryption and decryption
    cp "$work/plain.bin" "$work/copy1.bin"
    cp "$work/plain.bin" "$work/copy2.bin"
    age -r "$recipient" -o "$work/plain.age" "$work/plain.bin"
    age -d -i "$work/age.key" -o "$work/plain.age.out" "$work/plain.age"
    rm -f "$work/copy1.bin" "$work/copy2.bin" "$work/plain.age" "$work/plain.age.out"
}

ours=$(CHAT_FILES_PHASES=1 QT_QPA_PLATFORM=offscreen "$tool" "$work/plain.bin" "$work/run" "${RUNS:-3}" 2>"$work/phases.txt")
phases=$(cat "$work/phases.txt")
base=$(best baseline)
rm -rf "$work"

python3 - "$ours" "$base" "$phases" <<'PY'
import re, sys
ours, base = map(float, sys.argv[1:3])
phases = sys.argv[3]
print("64 MiB chat file      ours (send+receive)  age enc+dec + 2 copies  ratio")
print(f"                      {ours:7.2f}s             {base:7.2f}s                 {ours/base:5.1f}x")
for line in phases.splitlines():
    print("  " + line)
alone = re.search(r"encryption alone ([0-9.]+) s .*decryption alone ([0-9.]+) s", phases)
if not alone:
    print("goal within 1.1x of the ceiling: not measured (no passes alone in the tool's phases)")
    sys.exit(0)
floor = float(alone.group(1)) + float(alone.group(2))
print(f"ceiling (the best a run can reach: the cipher's two passes alone, no transfer): {floor:.2f}s = {floor / base:.2f}x the baseline")
r = ours / floor
# The passes alone follow each other and find the cipher's regions kept; a run's send comes after a
# pause past the idle release and clears fresh pages first, as a send does after anything else.
cold = re.search(r"after a pause past the idle release: encryption ([0-9.]+) s, decryption ([0-9.]+) s", phases)
if cold:
    start = float(cold.group(1)) + float(cold.group(2))
    print(f"the same passes from the state a send starts in (after the idle release): {start:.2f}s; "
          f"the run is {ours / start:.2f}x that")
print(f"goal within 1.1x of the ceiling: {'met' if r <= 1.1 else f'NOT met, {r / 1.1:.2f}x over'} ({r:.2f}x)")
PY
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
