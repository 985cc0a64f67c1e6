#!/usr/bin/env bash
# Message cipher: encrypt+decrypt round trips per second of chat texts, against AES-256-GCM on the
# same texts in the same run. Goal: at least 2,000 round trips per second for 100 characters.
set -euo pipefail
out="$BENCH_WORK/message_cipher.json"
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
"${pin[@]}" "$BENCH_BUILD/bench/message_cipher" --benchmark_min_time=1 \
    --benchmark_format=json --benchmark_out="$out" >/dev/null
python3 - "$out" <<'PY'
import json, sys
rates = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    name, units = b["name"].split("/")[:2]
    rates[(name, int(units))] = b["items_per_second"]
for units in (100, 10000):
    ours = rates[("MessageRoundTrip", units)]
    aes = rates[("AesGcmRoundTrip", units)]
    print(f"{units:>6} chars: {ours:12.0f} round trips/s   AES-256-GCM {aes:12.0f}/s   ratio {aes / ours:8.1f}x slower")
goal = rates[("MessageRoundTrip", 100)]
print(f"goal >= 2000 round trips/s for 100 chars: {'met' if goal >= 2000 else 'NOT met'} ({goal:.0f})")
PY
