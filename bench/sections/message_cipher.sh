#!/usr/bin/env bash
# Message cipher: encrypt+decrypt round trips per second of chat texts, against AES-256-GCM on the
# same texts in the same run. Goals: at least 10,000 round trips per second for 100 characters and
# 500 for 10,000 characters. The passes a long text cannot do without are timed alone beside them.
set -euo pipefail
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
out="$BENCH_WORK/message_cipher.json"
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
"${pin[@]}" "$BENCH_BUILD/bench/message_cipher" --benchmark_min_time=1 \
    --benchmark_format=json --benchmark_out="$out" >/dev/null
python3 - "$out" <<'PY'
import json, sys
rates = {}
floors = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if "/" not in b["name"]:
        floors[b["name"]] = b["cpu_time"]
        continue
    name, units = b["name"].split("/")[:2]
    rates[(name, int(units))] = b["items_per_second"]
for units in (100, 10000):
    ours = rates[("MessageRoundTrip", units)]
    aes = rates[("AesGcmRoundTrip", units)]
    print(f"{units:>6} chars: {ours:12.0f} round trips/s   AES-256-GCM {aes:12.0f}/s   ratio {aes / ours:8.1f}x slower")
for units, limit in ((100, 10000), (10000, 500)):
    got = rates[("MessageRoundTrip", units)]
    verdict = "met" if got >= limit else f"NOT met, {limit / got:.1f}x short"
    print(f"goal >= {limit} round trips/s for {units} chars: {verdict} ({got:.0f})")
# What this machine allows, timed apart on data of a 10,000-character text's sizes. A round trip walks
# the text's permutation chain (the encryption's bit draws ride in its shadow; the decryption finds the
# permutation kept), makes one pass of bits along the text's permutation to decrypt, and four passes
# of bit draws along the walkers' places (the keystream's twice, the body's, and their undoing).
chain, gather, draws = floors["ChainOfStepReads"], floors["PlainBitGather"], floors["BitDrawsAlongPlaces"]
trip = 1e6 / rates[("MessageRoundTrip", 10000)]
floor = chain + gather + 4 * draws
print(f"10,000 chars: round trip {trip:.0f} us; alone on this machine: the permutation's chain of "
      f"dependent reads {chain:.0f} us, a plain gather of its bits {gather:.0f} us, a pass of bit draws "
      f"along stored places {draws:.0f} us (floor of those passes {floor:.0f} us = {1e6 / floor:.0f} round trips/s)")
PY
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
