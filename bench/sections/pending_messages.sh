#!/usr/bin/env bash
# Pending-message backlog: 2,000 messages of 20 KB each as the service holds them (the Base64 cipher
# text of a 7,000-character text) received by the data module from the local service over loopback
# HTTPS: fetched page by page, decrypted, stored in one transaction per page and acknowledged in one
# exchange per page. Baseline in the same run: the same pages fetched over the same connection with
# nothing done to them. Goal: the whole backlog in under 5 s.
set -euo pipefail
: "${BENCH_BUILD:?}"
line=$("$BENCH_BUILD/bench/pending_messages" "${COUNT:-2000}" "${CHARS:-7000}")
python3 - "$line" <<'PY'
import sys
f = sys.argv[1].split()
v = dict(zip(f[0::2], f[1::2]))
n, content, ours, transport = int(v["messages"]), int(v["content"]), float(v["ours"]), float(v["transport"])
print(f"{n} pending messages of {content / 1000:.1f} KB: {ours:.2f} s   transport alone {transport:.2f} s   ratio {ours / transport:.1f}x")
print(f"goal under 5 s: {'met' if ours < 5 else 'NOT met'} ({ours:.2f} s)")
PY
