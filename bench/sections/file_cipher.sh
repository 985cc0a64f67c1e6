#!/usr/bin/env bash
# File cipher: encrypting and decrypting one 256 MiB random file, against cp, openssl enc
# -aes-256-ctr and age on the same file in the same run (best of RUNS runs each, default 3).
# Goals: 256 MiB encryption within 1.7x of age (our output is synced before it is renamed into
# place, age's is not) and decryption within 1.15x; one chunk's permutation (20,000,000 entries)
# drawn in at most a third of the time its swaps take one after another on one thread (both
# printed, with the draws alone); each within 1.15x of the
# whole file's ceiling on this machine, summed from pieces measured in the same run (the first chunk
# permutation's shuffle, every byte of both layers gathered at the rate of all threads, the last
# chunk written and synced; or, when the disk is slower, the first chunks made and then the whole
# output written and synced alone: the larger of the two, both printed); the
# system time of our encryption and decryption at most twice age's (the least of the runs); the peak memory of one
# encryption and of one decryption at most 256 MiB from 16 MiB to 1 GiB and flat past one chunk (the memory check: the
# section fails when either peak grows with the file size from 256 MiB to 1 GiB);
# FileCipher::SetKey at most 0.3 ms; 1,000 files of 4 KiB decrypted on one object within 0.8 s, as a
# job of many files runs them (one sync for the batch).
# The machine's ceiling for one chunk's bytes (a plain copy and a plain random gather) is timed in
# the same run, and the load is shown: the ratios say little on a busy machine.
# OLD_FILE_CIPHER=PATH (the bench program of an earlier build): its encryptions and decryptions are
# timed alternately with ours, run by run, and its 1,000 x 4 KiB batch beside ours, so that both
# builds meet the same load; both are printed.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
tool="$BENCH_BUILD/bench/file_cipher"
work="$BENCH_WORK/file_cipher"
mkdir -p "$work"
export TMPDIR="$work"
head -c $((256 * 1024 * 1024)) /dev/urandom >"$work/plain.bin"
# The source is on the disk before anything is timed: its write-back would otherwise compete with
# whichever tool runs first.
sync
"$tool" keygen "$work/key.dna"
age-keygen -o "$work/age.key" 2>/dev/null
recipient=$(grep -o 'age1[0-9a-z]*' "$work/age.key" | head -1)
aeskey=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
aesiv=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')

# The best wall time in seconds over RUNS runs of a command, and the least system time of those runs
# (the command's own and its threads', from the kernel's accounting): "WALL SYS". OUT, the command's
# output, is removed before each run, untimed, whichever tool runs: replacing a 256 MiB file costs
# the tool that replaces it some 0.1 s of freeing its blocks on a disk mounted with discard, which the
# ceiling's writes into new files do not pay.
timed() {
    python3 - "${RUNS:-3}" "$@" <<'PY'
import os, subprocess, sys, time
runs, out, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
wall = sys_t = None
for _ in range(runs):
    if os.path.exists(out):
        os.unlink(out)
        os.sync()
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    t = time.perf_counter() - t0
    if status != 0:
        sys.exit(f"{cmd[0]} failed")
    wall = t if wall is None else min(wall, t)
    sys_t = usage.ru_stime if sys_t is None else min(sys_t, usage.ru_stime)
print(f"{wall:.4f} {sys_t:.4f}")
PY
}
best() { timed "$@" | cut -d' ' -f1; }  # OUT COMMAND...

# Two programs run alternately, RUNS times each, on the same arguments: "WALL SYS OLD-WALL OLD-SYS" (the
# least of each), and the load before and after. OUT is removed before each run, untimed.
alternated() {  # OUT NEW OLD ARGS...
    python3 - "${RUNS:-3}" "$@" <<'PY'
import os, subprocess, sys, time
runs, out, new, old, args = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
best = {new: [None, None], old: [None, None]}
for r in range(runs):
    for tool in ((new, old) if r % 2 == 0 else (old, new)):
        if os.path.exists(out):
            os.unlink(out)
            os.sync()
        t0 = time.perf_counter()
        p = subprocess.Popen([tool] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        t = time.perf_counter() - t0
        if status != 0:
            sys.exit(f"{tool} failed")
        w, s = best[tool]
        best[tool] = [t if w is None else min(w, t), usage.ru_stime if s is None else min(s, usage.ru_stime)]
print(f"{best[new][0]:.4f} {best[new][1]:.4f} {best[old][0]:.4f} {best[old][1]:.4f}")
PY
}

old_tool=${OLD_FILE_CIPHER:-}
old_enc=0 old_dec=0
load_timed_from=$(cut -d' ' -f1 /proc/loadavg)
if [[ -n "$old_tool" ]]; then
    read -r ours_enc ours_enc_sys old_enc _ < <(alternated "$work/plain.kxp" "$tool" "$old_tool" encrypt "$work/key.dna" "$work/plain.bin" "$work/plain.kxp")
    # The old build's output (the same format) is decrypted by both.
    read -r ours_dec ours_dec_sys old_dec _ < <(alternated "$work/plain.out" "$tool" "$old_tool" decrypt "$work/key.dna" "$work/plain.kxp" "$work/plain.out")
else
    read -r ours_enc ours_enc_sys < <(timed "$work/plain.kxp" "$tool" encrypt "$work/key.dna" "$work/plain.bin" "$work/plain.kxp")
    read -r ours_dec ours_dec_sys < <(timed "$work/plain.out" "$tool" decrypt "$work/key.dna" "$work/plain.kxp" "$work/plain.out")
fi
load_timed="$load_timed_from to $(cut -d' ' -f1 /proc/loadavg)"
cmp -s "$work/plain.bin" "$work/plain.out" || { echo "file cipher: decryption differs"; exit 1; }
peak=$( { /usr/bin/time -f '%M' "$tool" decrypt "$work/key.dna" "$work/plain.kxp" "$work/plain.out"; } 2>&1 | tail -1)
rm -f "$work/plain.out"
cp_t=$(best "$work/plain.cp" cp "$work/plain.bin" "$work/plain.cp")
rm -f "$work/plain.cp"
ossl_enc=$(best "$work/plain.ossl" openssl enc -aes-256-ctr -K "$aeskey" -iv "$aesiv" -in "$work/plain.bin" -out "$work/plain.ossl")
ossl_dec=$(best "$work/plain.ossl.out" openssl enc -d -aes-256-ctr -K "$aeskey" -iv "$aesiv" -in "$work/plain.ossl" -out "$work/plain.ossl.out")
rm -f "$work/plain.ossl" "$work/plain.ossl.out"
read -r age_enc age_enc_sys < <(timed "$work/plain.age" age -r "$recipient" -o "$work/plain.age" "$work/plain.bin")
read -r age_dec age_dec_sys < <(timed "$work/plain.age.out" age -d -i "$work/age.key" -o "$work/plain.age.out" "$work/plain.age")
rm -f "$work/plain.age" "$work/plain.age.out" "$work/plain.kxp"
"$tool" ceiling "$(stat -c %s "$work/plain.bin")" | tee "$work/ceiling.txt" | grep -v '^whole-file-'
# "CEILING COMPUTE-SUM PIPELINE-BOUND" of a direction, in seconds, then the compute sum with the
# gathers on huge pages (0 when the system gave none).
ceil_enc=$(awk '$1 == "whole-file-ceiling" && $2 == "encrypt" {print $3, $4, $5}' "$work/ceiling.txt")
ceil_dec=$(awk '$1 == "whole-file-ceiling" && $2 == "decrypt" {print $3, $4, $5}' "$work/ceiling.txt")
huge_enc=$(awk '$1 == "whole-file-huge-pages" && $2 == "encrypt" {print $3}' "$work/ceiling.txt")
huge_dec=$(awk '$1 == "whole-file-huge-pages" && $2 == "decrypt" {print $3}' "$work/ceiling.txt")
load_now=$(cut -d' ' -f1-3 /proc/loadavg)
python3 - "$ours_enc" "$ours_dec" "${ceil_enc:-0 0 0}" "${ceil_dec:-0 0 0}" "$ours_enc_sys" "$ours_dec_sys" \
    "$age_enc_sys" "$age_dec_sys" "$load_now" "${huge_enc:-0}" "${huge_dec:-0}" <<'PY'
import sys
oe, od = map(float, sys.argv[1:3])
ce, cd = (list(map(float, a.split())) for a in sys.argv[3:5])
se, sd, ae, ad = map(float, sys.argv[5:9])
load = sys.argv[9]
he, hd = map(float, sys.argv[10:12])
# The goal is set against the larger of the two bounds: a run can beat neither (the gathers must all
# be made, and the whole output must reach the disk after the first chunks are made). Both are shown.
for what, ours, (ceiling, compute, pipeline), huge in (("encryption", oe, ce, he), ("decryption", od, cd, hd)):
    if ceiling <= 0:
        print(f"goal 256 MiB {what} within 1.15x of the whole file's ceiling: not measured")
        continue
    ratio = ours / ceiling
    verdict = "met" if ratio <= 1.15 else f"NOT met, {ratio / 1.15:.2f}x over"
    which = "pipeline bound" if pipeline >= compute else "compute sum"
    print(f"goal 256 MiB {what} within 1.15x of the whole file's ceiling (the larger bound, the {which}): "
          f"{verdict} (ours {ours:.2f} s, ceiling {ceiling:.2f} s: {ratio:.2f}x; compute sum "
          f"{compute:.2f} s: {ours / compute:.2f}x; pipeline bound {pipeline:.2f} s: "
          f"{ours / pipeline:.2f}x; load {load})")
    # Not the goal's measure: the cipher's regions are on huge pages, the ceiling's gather is not.
    if huge > 0:
        print(f"  beside it, the compute sum with the gathers on huge pages: {huge:.2f} s (ours {ours / huge:.2f}x)")
print(f"system time     ours      age")
print(f"encrypt      {se:6.2f}s  {ae:6.2f}s")
print(f"decrypt      {sd:6.2f}s  {ad:6.2f}s")
for what, ours, theirs in (("encryption", se, ae), ("decryption", sd, ad)):
    limit = 2 * theirs
    verdict = "met" if ours <= limit else f"NOT met, {ours / limit:.2f}x over" if limit > 0 else "NOT met"
    print(f"goal system time of a 256 MiB {what} at most twice age's: {verdict} "
          f"({ours:.2f} s against {theirs:.2f} s; load {load})")
PY

# Peak memory against the file size: 16 MiB, the 256 MiB file above and 1 GiB, each encrypted and
# decrypted once.
peak_of() { /usr/bin/time -f '%M' -o "$work/peak.txt" "$@" >/dev/null 2>&1 && cat "$work/peak.txt"; }
head -c $((16 * 1024 * 1024)) "$work/plain.bin" >"$work/p16.bin"
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$work/p1024.bin"
sync
peaks=()
for n in 16 256 1024; do
    src="$work/p$n.bin"
    [[ $n == 256 ]] && src="$work/plain.bin"
    enc_peak=$(peak_of "$tool" encrypt "$work/key.dna" "$src" "$work/p$n.kxp")
    dec_peak=$(peak_of "$tool" decrypt "$work/key.dna" "$work/p$n.kxp" "$work/p$n.out")
    cmp -s "$src" "$work/p$n.out" || { echo "file cipher: decryption of $n MiB differs"; exit 1; }
    rm -f "$work/p$n.kxp" "$work/p$n.out"
    peaks+=("$n" "$enc_peak" "$dec_peak")
done
rm -f "$work/p16.bin" "$work/p1024.bin"

python3 - "$ours_enc" "$ours_dec" "$cp_t" "$ossl_enc" "$ossl_dec" "$age_enc" "$age_dec" "$peak" \
    "$old_enc" "$old_dec" "$load_timed" <<'PY'
import sys
oe, od, cp, se, sd, ae, ad = map(float, sys.argv[1:8])
peak = int(sys.argv[8]) if sys.argv[8].isdigit() else 0
olde, oldd = map(float, sys.argv[9:11])
load = sys.argv[11]
print(f"256 MiB      ours      cp        openssl-ctr  age       ours/cp  ours/openssl  ours/age")
print(f"encrypt   {oe:7.2f}s  {cp:7.2f}s  {se:7.2f}s     {ae:7.2f}s  {oe/cp:7.1f}x  {oe/se:10.1f}x  {oe/ae:7.1f}x")
print(f"decrypt   {od:7.2f}s  {cp:7.2f}s  {sd:7.2f}s     {ad:7.2f}s  {od/cp:7.1f}x  {od/sd:10.1f}x  {od/ad:7.1f}x")
if olde > 0:
    print(f"the old build, timed alternately with ours (load {load}): encrypt {olde:.2f}s ({olde / ae:.2f}x age), "
          f"decrypt {oldd:.2f}s ({oldd / ad:.2f}x age)")
for what, ratio, limit, old in (("encryption", oe / ae, 1.7, olde / ae), ("decryption", od / ad, 1.15, oldd / ad)):
    verdict = "met" if ratio <= limit else f"NOT met, {ratio / limit:.2f}x over"
    was = f"; the old build {old:.2f}x" if old > 0 else ""
    print(f"goal 256 MiB {what} within {limit}x of age: {verdict} ({ratio:.2f}x{was}; load {load})")
if peak:
    print(f"peak memory of one 256 MiB decryption (timed run): {peak / 1024:.0f} MiB")
PY

# One chunk's permutation: its draws alone, its swaps alone on one thread, and the engine's (swaps
# one by one beside the draws, and shared out on 1, 2 and all threads).
"$tool" permutation | tee "$work/permutation.txt" | grep -v '^chunk-permutation '
python3 - $(awk '$1 == "chunk-permutation" {print $2, $3}' "$work/permutation.txt") "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import sys
alone, shared = map(float, sys.argv[1:3])
verdict = "met" if shared <= alone / 3 else f"NOT met, {shared / (alone / 3):.2f}x over"
print(f"goal one chunk's permutation drawn in at most a third of its swaps one by one on one thread: {verdict} "
      f"(drawn in {shared:.1f} ms on all threads, the larger of both directions; swaps one by one {alone:.1f} ms; "
      f"load {sys.argv[3]})")
PY

# The memory check: past one chunk (20 MB) an operation's peak may not grow with the file, either
# way (16 MiB of slack for the allocator and the page cache's bookkeeping): 256 MiB against 1 GiB.
# Below one chunk the working tables are the file's own size, so 16 MiB is shown but not compared.
# The goal is 256 MiB at every size, both ways.
memory_ok=0
python3 - "${peaks[@]}" <<'PY' || memory_ok=$?
import sys
v = sys.argv[1:]
rows = [(int(v[i]), int(v[i + 1]) / 1024, int(v[i + 2]) / 1024) for i in range(0, len(v), 3)]
print("peak RSS      encrypt     decrypt")
for n, e, d in rows:
    print(f"{n:5d} MiB  {e:7.0f} MiB  {d:7.0f} MiB")
worst = max(max(e, d) for _, e, d in rows)
print(f"goal peak memory <= 256 MiB at every size: {'met' if worst <= 256 else f'NOT met, worst {worst:.0f} MiB ({worst / 256:.2f}x)'}")
flat = True
for what, col in (("decryption", 2), ("encryption", 1)):
    small, large = rows[1][col], rows[-1][col]
    ok = large <= small + 16
    flat = flat and ok
    print(f"memory check, {what} flat from {rows[1][0]} MiB to {rows[-1][0]} MiB: "
          f"{'passed' if ok else f'FAILED, grows {small:.0f} -> {large:.0f} MiB'}")
sys.exit(0 if flat else 1)
PY

out="$work/small.json"
"$tool" --benchmark_filter='SetKeyCost|Decrypt1000Files4KiB' --benchmark_min_time=0.5 \
    --benchmark_format=json --benchmark_out="$out" >/dev/null 2>&1
if [[ -n "$old_tool" ]]; then
    # The batch as a job runs it, old and new alternately, twice each.
    batch=()
    for tool_now in "$old_tool" "$tool" "$old_tool" "$tool"; do
        "$tool_now" --benchmark_filter='Decrypt1000Files4KiBOneObjectBatchCommit' --benchmark_format=json \
            --benchmark_out="$work/batch.json" >/dev/null 2>&1
        batch+=("$(python3 -c 'import json,sys; b=json.load(open(sys.argv[1]))["benchmarks"][0]; print(b["real_time"] * {"ns":1e-9,"us":1e-6,"ms":1e-3,"s":1.0}[b["time_unit"]])' "$work/batch.json")")
    done
    python3 - "${batch[@]}" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import sys
old = min(float(sys.argv[1]), float(sys.argv[3]))
new = min(float(sys.argv[2]), float(sys.argv[4]))
print(f"1,000 x 4 KiB on one object as a job's batch, alternately: ours {new:.2f} s, the old build {old:.2f} s "
      f"(load {sys.argv[5]})")
PY
fi
python3 - "$out" <<'PY'
import json, sys
t = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    t[b["name"].split("/")[0]] = b["real_time"] * scale
def goal(what, value, limit, unit, scale):
    shown = f"{value * scale:.2f} {unit}"
    print(f"goal {what} <= {limit * scale:g} {unit}: {'met' if value <= limit else f'NOT met, {value / limit:.1f}x over'} ({shown})")
print(f"1,000 x 4 KiB, an object per file: {t['Decrypt1000Files4KiB']:.2f} s")
goal("SetKey", t["SetKeyCost"], 0.3e-3, "ms", 1e3)
# The jobs of many files decrypt on one object into work files and sync once per batch: the goal is
# timed as they run. The same files each made durable on their own are shown beside it.
goal("1,000 x 4 KiB decrypted on one object (as a job's batch, synced once)",
     t["Decrypt1000Files4KiBOneObjectBatchCommit"], 0.8, "s", 1)
print(f"1,000 x 4 KiB on one object, each file synced on its own: "
      f"{t['Decrypt1000Files4KiBOneObject']:.2f} s (a single-file decryption is durable before it "
      f"returns: one disk sync per file)")
PY
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$memory_ok"
