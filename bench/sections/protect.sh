#!/usr/bin/env bash
# Protected files, against tar, age and cp on the same inputs in the same run (best of RUNS, default 3):
#   a folder of 10,000 files of 4 KiB: one ".kxf" (goal: within 1.3x of tar -c | age, age -d | tar -x)
#   and one ".kxp" per file (goal: within 1.5x of the same);
#   a 1 GiB file into a unit: mode 1 within 1.3x of age, its peak memory at most 256 MiB; mode 0 at
#   least half the throughput of cp;
#   opening a unit with 80,000 entries: under 0.5 s; the peak memory of the large operations.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
tool="$BENCH_BUILD/bench/protect_files"
work="$BENCH_WORK/protect"
mkdir -p "$work/folder"
export TMPDIR="$work"
python3 - "$work/folder" <<'PY'
import os, sys
d = sys.argv[1]
for i in range(10000):
    with open(os.path.join(d, f"f{i:05d}.bin"), "wb") as f:
        f.write(os.urandom(4096))
PY
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$work/big.bin"
sync
age-keygen -o "$work/age.key" 2>/dev/null
recipient=$(grep -o 'age1[0-9a-z]*' "$work/age.key" | head -1)

best() {  # best wall time in seconds over RUNS runs of a command; $CLEAN runs before each
    local best_t=""
    for _ in $(seq "${RUNS:-3}"); do
        eval "${CLEAN:-true}"
        local t0 t1
        t0=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s.%N)
        best_t=$(python3 -c "import sys; a=float(sys.argv[1]); b=float(sys.argv[2]) - float(sys.argv[3]); print(b if a < 0 or b < a else a)" "${best_t:--1}" "$t1" "$t0")
    done
    echo "$best_t"
}

tar_age() { tar -C "$work" -cf - folder | age -r "$recipient" -o "$work/folder.tar.age"; }
age_tar() { mkdir -p "$work/untar" && age -d -i "$work/age.key" "$work/folder.tar.age" | tar -C "$work/untar" -xf -; }
# The baselines write through the page cache without a sync; ours make every output durable. A sync
# after each baseline charges it the same disk work.
base_enc=$(CLEAN="rm -f $work/folder.tar.age" best bash -c "$(declare -f tar_age); work=$work recipient=$recipient tar_age; sync")
base_dec=$(CLEAN="rm -rf $work/untar" best bash -c "$(declare -f age_tar); work=$work age_tar; sync")
kxf_enc=$(CLEAN="rm -f $work/folder.kxf" best "$tool" pack-encrypt "$work/folder" "$work/folder.kxf")
kxf_dec=$(CLEAN="rm -rf $work/unkxf" best "$tool" unpack-decrypt "$work/folder.kxf" "$work/unkxf")
diff -rq "$work/folder" "$work/unkxf" >/dev/null || { echo "protect: unpacked folder differs"; exit 1; }
# Best of RUNS too: one run on a shared machine says more about the load than about the engine.
kxp_enc=$(CLEAN="rm -rf $work/kxp" best "$tool" encrypt-each "$work/folder" "$work/kxp")
kxp_dec=$(CLEAN="rm -rf $work/unkxp" best "$tool" decrypt-each "$work/kxp" "$work/unkxp")
diff -rq "$work/folder" "$work/unkxp" >/dev/null || { echo "protect: per-file decryption differs"; exit 1; }
rm -rf "$work/kxp" "$work/unkxp" "$work/unkxf" "$work/untar" "$work/folder.tar.age"

# Best of three as well: a single 1 GiB run swings by a third with what the disk is still writing back.
RUNS=${BIG_RUNS:-3}
age_big=$(CLEAN="rm -f $work/big.age" best bash -c "age -r $recipient -o $work/big.age $work/big.bin && sync")
cp_big=$(CLEAN="rm -f $work/big.cp" best bash -c "cp $work/big.bin $work/big.cp && sync")
rm -f "$work/big.age" "$work/big.cp"
vu1=$(CLEAN="rm -f $work/u1.kxvu" best "$tool" vu-add 1 "$work/u1.kxvu" "$work/big.bin")
vu0=$(CLEAN="rm -f $work/u0.kxvu" best "$tool" vu-add 0 "$work/u0.kxvu" "$work/big.bin")
rm -f "$work/u0.kxvu"
peak_vu=$( { /usr/bin/time -f '%M' "$tool" vu-add 1 "$work/u1.kxvu" "$work/big.bin"; } 2>&1 | tail -1)
rm -f "$work/u1.kxvu" "$work/big.bin"

"$tool" vu-many "$work/many.kxvu" 80000
open_t=$("$tool" vu-open "$work/many.kxvu" | awk '{print $1}')
for _ in 1 2; do
    t=$("$tool" vu-open "$work/many.kxvu" | awk '{print $1}')
    open_t=$(python3 -c "import sys; print(min(float(sys.argv[1]), float(sys.argv[2])))" "$open_t" "$t")
done

python3 - "$base_enc" "$base_dec" "$kxf_enc" "$kxf_dec" "$kxp_enc" "$kxp_dec" "$age_big" "$cp_big" "$vu1" "$vu0" "$open_t" "$peak_vu" <<'PY'
import sys
be, bd, fe, fd, pe, pd, ab, cb, v1, v0, op = map(float, sys.argv[1:12])
peak = int(sys.argv[12]) if sys.argv[12].isdigit() else 0
def goal(what, ratio, limit):
    verdict = "met" if ratio <= limit else f"NOT met, {ratio / limit:.2f}x over"
    print(f"goal {what} within {limit:g}x: {verdict} ({ratio:.2f}x)")
print("10,000 x 4 KiB      ours      tar|age   ratio")
print(f"kxf encrypt      {fe:7.2f}s  {be:7.2f}s  {fe/be:5.1f}x")
print(f"kxf decrypt      {fd:7.2f}s  {bd:7.2f}s  {fd/bd:5.1f}x")
print(f"kxp encrypt      {pe:7.2f}s  {be:7.2f}s  {pe/be:5.1f}x")
print(f"kxp decrypt      {pd:7.2f}s  {bd:7.2f}s  {pd/bd:5.1f}x")
goal("kxf encryption of tar|age", fe / be, 1.3)
goal("kxf decryption of age|tar", fd / bd, 1.3)
goal("per-file encryption of tar|age", pe / be, 1.5)
goal("per-file decryption of age|tar", pd / bd, 1.5)
print(f"1 GiB into a unit: mode 1 {v1:.2f}s vs age {ab:.2f}s ({v1/ab:.1f}x); mode 0 {v0:.2f}s vs cp {cb:.2f}s ({v0/cb:.1f}x)")
goal("mode-1 unit of age", v1 / ab, 1.3)
goal("mode-0 unit of cp (half the throughput)", v0 / cb, 2)
print(f"opening a unit of 80,000 entries: {op:.3f}s; goal under 0.5 s: {'met' if op < 0.5 else 'NOT met'}")
if peak:
    mib = peak / 1024
    print(f"goal peak memory of a 1 GiB mode-1 add <= 256 MiB: "
          f"{'met' if mib <= 256 else f'NOT met, {mib / 256:.2f}x over'} ({mib:.0f} MiB)")
PY
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
