#!/usr/bin/env bash
# File cipher: encrypting and decrypting one 256 MiB random file, against cp, openssl enc
# -aes-256-ctr and age on the same file in the same run (best of RUNS runs each, default 3).
# Goal: encryption and decryption within 3x of age. Then the cost of keying one object
# (FileCipher::SetKey) and of decrypting 1,000 files of 4 KiB, and our peak memory.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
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

ours_enc=$(best "$tool" encrypt "$work/key.dna" "$work/plain.bin" "$work/plain.kxp")
ours_dec=$(best "$tool" decrypt "$work/key.dna" "$work/plain.kxp" "$work/plain.out")
cmp -s "$work/plain.bin" "$work/plain.out" || { echo "file cipher: decryption differs"; exit 1; }
peak=$( { /usr/bin/time -f '%M' "$tool" decrypt "$work/key.dna" "$work/plain.kxp" "$work/plain.out"; } 2>&1 | tail -1)
rm -f "$work/plain.out"
cp_t=$(best cp "$work/plain.bin" "$work/plain.cp")
rm -f "$work/plain.cp"
ossl_enc=$(best openssl enc -aes-256-ctr -K "$aeskey" -iv "$aesiv" -in "$work/plain.bin" -out "$work/plain.ossl")
ossl_dec=$(best openssl enc -d -aes-256-ctr -K "$aeskey" -iv "$aesiv" -in "$work/plain.ossl" -out "$work/plain.ossl.out")
rm -f "$work/plain.ossl" "$work/plain.ossl.out"
age_enc=$(best age -r "$recipient" -o "$work/plain.age" "$work/plain.bin")
age_dec=$(best age -d -i "$work/age.key" -o "$work/plain.age.out" "$work/plain.age")
rm -f "$work/plain.age" "$work/plain.age.out" "$work/plain.kxp"

python3 - "$ours_enc" "$ours_dec" "$cp_t" "$ossl_enc" "$ossl_dec" "$age_enc" "$age_dec" "$peak" <<'PY'
import sys
oe, od, cp, se, sd, ae, ad = map(float, sys.argv[1:8])
peak = int(sys.argv[8]) if sys.argv[8].isdigit() else 0
print(f"256 MiB      ours      cp        openssl-ctr  age       ours/cp  ours/openssl  ours/age")
print(f"encrypt   {oe:7.2f}s  {cp:7.2f}s  {se:7.2f}s     {ae:7.2f}s  {oe/cp:7.1f}x  {oe/se:10.1f}x  {oe/ae:7.1f}x")
print(f"decrypt   {od:7.2f}s  {cp:7.2f}s  {sd:7.2f}s     {ad:7.2f}s  {od/cp:7.1f}x  {od/sd:10.1f}x  {od/ad:7.1f}x")
for what, ratio in (("encryption", oe / ae), ("decryption", od / ad)):
    print(f"goal {what} within 3x of age: {'met' if ratio <= 3 else 'NOT met'} ({ratio:.1f}x)")
if peak:
    print(f"peak memory of one decryption: {peak / 1024:.0f} MiB")
PY

"$tool" --benchmark_filter='SetKeyCost|Decrypt1000Files4KiB' --benchmark_min_time=0.5 2>/dev/null |
    grep -E '^(SetKeyCost|Decrypt1000Files4KiB)' |
    awk '{printf "%-22s %s %s\n", $1, $2, $3}'
