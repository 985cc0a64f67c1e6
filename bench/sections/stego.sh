#!/usr/bin/env bash
# Steganography: our engine against steghide, with the same payload and the same cover picture for
# both tools in every comparison.
#
# Our engine is timed on the target case, a 1 MiB file in a 32 MiB BMP (our layout needs 24 picture
# bytes per payload byte, 24 MiB here). Steghide cannot do that case: on a 32 MiB noise cover its
# capacity reads about 1.3 MB, but embedding 1 MiB grew to about 20 GB of memory and gave up after
# nine minutes. The ratio is therefore measured on the same payload-to-cover proportion at the largest
# scale steghide handles in about a minute: 128 KiB in a 4 MiB cover (its capacity there is about
# 171 KB). Steghide runs with compression off (the payload is random), its default encryption, an
# unlimited stack (its graph building overflows the default one) and an 8 GB address-space cap so
# that it cannot take the machine down. Our figures are the best of three runs, steghide's the best
# of STEGO_BASELINE_RUNS (default 1; one embedding takes about a minute).
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
tool="$BENCH_BUILD/bench/stego_tool"
work="$BENCH_WORK/stego"
mkdir -p "$work"

best() {  # best wall time in seconds of RUNS runs of a command, after a setup command
    local setup=$1
    shift
    local best_t=""
    for _ in $(seq "${RUNS:-3}"); do
        eval "$setup"
        local t0 t1
        t0=$(date +%s.%N)
        "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
        t1=$(date +%s.%N)
        best_t=$(python3 -c "import sys; a=float(sys.argv[1]); b=float(sys.argv[2]) - float(sys.argv[3]); print(b if a < 0 or b < a else a)" "${best_t:--1}" "$t1" "$t0")
    done
    echo "$best_t"
}

ours() {  # ours <payload> <cover> <tag>: prints "hide extract"
    local payload=$1 cover=$2 tag=$3
    local h e
    h=$(best "cp '$cover' '$work/$tag.bmp'" "$tool" hide "$payload" "$work/$tag.bmp")
    e=$(best "rm -f '$work/$tag.out'" "$tool" extract "$work/$tag.bmp" "$work/$tag.out")
    cmp -s "$payload" "$work/$tag.out" || { echo "stego: our extraction differs ($tag)" >&2; exit 1; }
    echo "$h $e"
}

# The target case.
head -c $((1024 * 1024)) /dev/urandom >"$work/p1m.bin"
"$tool" bmp $((32 * 1024 * 1024)) "$work/c32.bmp"
read -r full_hide full_extract < <(ours "$work/p1m.bin" "$work/c32.bmp" full)

# The compared case.
head -c $((128 * 1024)) /dev/urandom >"$work/p128k.bin"
"$tool" bmp $((4 * 1024 * 1024)) "$work/c4.bmp"
read -r ours_hide ours_extract < <(ours "$work/p128k.bin" "$work/c4.bmp" small)
(
    ulimit -s unlimited
    ulimit -v 8000000
    steghide info -p "" "$work/c4.bmp" 2>/dev/null | grep -i capacity || true
    RUNS=${STEGO_BASELINE_RUNS:-1}
    sg_hide=$(best "rm -f '$work/sg.bmp'" steghide embed -q -f -Z -p bench -cf "$work/c4.bmp" -ef "$work/p128k.bin" -sf "$work/sg.bmp")
    sg_extract=$(best "rm -f '$work/sg.out'" steghide extract -q -f -p bench -sf "$work/sg.bmp" -xf "$work/sg.out")
    cmp -s "$work/p128k.bin" "$work/sg.out" || { echo "stego: steghide extraction differs" >&2; exit 1; }
    echo "$sg_hide $sg_extract" >"$work/sg.times"
)
read -r sg_hide sg_extract <"$work/sg.times"

python3 - "$full_hide" "$full_extract" "$ours_hide" "$ours_extract" "$sg_hide" "$sg_extract" <<'PY'
import sys
fh, fe, oh, oe, sh, se = map(float, sys.argv[1:])
print(f"ours    hide 1 MiB in 32 MiB BMP: {fh:.3f} s   extract: {fe:.3f} s   (steghide cannot do this case)")
print(f"hide    128 KiB in 4 MiB BMP: ours {oh:.3f} s  steghide {sh:.3f} s  ratio {sh / oh:.0f}x")
print(f"extract 128 KiB from 4 MiB BMP: ours {oe:.3f} s  steghide {se:.3f} s  ratio {se / oe:.0f}x")
PY
