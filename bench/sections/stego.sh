#!/usr/bin/env bash
# Hiding and extracting a 1 MiB file in a 32 MiB BMP, against steghide with the same payload and the
# same cover picture. Our layout needs 24 picture bytes per payload byte (24 MiB here); steghide's
# capacity for this cover is printed with "steghide info" before it is timed (about 1.3 MB for this
# noise cover, so the 1 MiB payload fits both). Steghide runs with compression off (the payload is
# random), its default encryption and an unlimited stack (its graph building overflows the default
# stack on a cover this large). Our figures are the best of three runs; steghide's, which take tens
# of seconds each, the best of STEGO_BASELINE_RUNS (default 1).
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
tool="$BENCH_BUILD/bench/stego_tool"
work="$BENCH_WORK/stego"
mkdir -p "$work"
head -c 1048576 /dev/urandom >"$work/payload.bin"
"$tool" bmp $((32 * 1024 * 1024)) "$work/cover.bmp"

best() {  # best wall time in seconds of RUNS runs of a command, after a setup command
    local setup=$1; shift
    local best_t=""
    for _ in $(seq "${RUNS:-3}"); do
        eval "$setup"
        local t0 t1
        t0=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s.%N)
        best_t=$(python3 -c "import sys; a=float(sys.argv[1]); b=float(sys.argv[2]) - float(sys.argv[3]); print(b if a < 0 or b < a else a)" "${best_t:--1}" "$t1" "$t0")
    done
    echo "$best_t"
}

ours_hide=$(best 'cp "$work/cover.bmp" "$work/ours.bmp"' "$tool" hide "$work/payload.bin" "$work/ours.bmp")
ours_extract=$(best 'rm -f "$work/ours.out"' "$tool" extract "$work/ours.bmp" "$work/ours.out")
cmp -s "$work/payload.bin" "$work/ours.out" || { echo "stego: our extraction differs"; exit 1; }

ulimit -s unlimited
steghide info -p "" "$work/cover.bmp" 2>/dev/null | grep -i capacity || true
RUNS=${STEGO_BASELINE_RUNS:-1}
sg_hide=$(best 'rm -f "$work/sg.bmp"' steghide embed -q -f -Z -p bench -cf "$work/cover.bmp" -ef "$work/payload.bin" -sf "$work/sg.bmp")
sg_extract=$(best 'rm -f "$work/sg.out"' steghide extract -q -f -p bench -sf "$work/sg.bmp" -xf "$work/sg.out")
cmp -s "$work/payload.bin" "$work/sg.out" || { echo "stego: steghide extraction differs"; exit 1; }

python3 - "$ours_hide" "$sg_hide" "$ours_extract" "$sg_extract" <<'PY'
import sys
oh, sh, oe, se = map(float, sys.argv[1:])
print(f"hide    1 MiB in 32 MiB BMP: ours {oh:.3f} s  steghide {sh:.3f} s  ratio {sh / oh:.1f}x")
print(f"extract 1 MiB from 32 MiB BMP: ours {oe:.3f} s  steghide {se:.3f} s  ratio {se / oe:.1f}x")
PY
