#!/usr/bin/env bash
# The local service under floods of hostile clients (bench/service/flood.py): replies nobody reads,
# dripped bodies and trailers, idle connections under an open-files limit of 1,024, dripping
# uploads, and a 200 MB upload and download. Each shape runs beside an idle baseline of the same
# program in the same run, with normal clients on both ports throughout. Goals in every shape: the
# normal clients' p99 under 0.5 s, the service's peak resident memory within idle + 64 MiB. Then the
# cost of a call against the stored history (bench/service/state.py): a call that changes nothing
# at 30,000 history rows at least 0.8x its rate on an empty state, "SendMessage" p99 under 100 ms with
# 200 connections sending at once, the resident size after 30,000 messages within 16 MiB of empty.
# Then a real workload (bench/service/workload.py): 200 accounts on 200 connections sending 30,000
# messages with 0 lost and the write-ahead log's peak at most 64 MiB; another user's "SendMessage" p99
# at most 100 ms while two clients fetch a 40,000-message conversation from id 0; 2,000 TLS
# connections at once; and in each of these the resident size 10 s after within 32 MiB of before.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
status=0
python3 "$(dirname "$0")/../service/flood.py" "$BENCH_BUILD/localservice/velmorant_localservice" || status=$?
python3 "$(dirname "$0")/../service/state.py" "$BENCH_BUILD/localservice/velmorant_localservice" || status=$?
python3 "$(dirname "$0")/../service/workload.py" "$BENCH_BUILD/localservice/velmorant_localservice" || status=$?
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
