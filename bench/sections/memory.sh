#!/usr/bin/env bash
# Memory: one long-lived process runs each kind of long file job in turn (the encryption module on a
# 1 GiB file, a ".kxf" of a 138 MB tree of small files and back, that tree's files one by one, and a
# 20 MB tree of small files holding the 1 GiB file encrypted file by file; a
# unit filled with the 1 GiB file; a file hidden in a 1 GiB picture and taken out; the 1 GiB file sent
# and received in a chat) and prints its resident size before each job, at the job's peak and 6 s after
# it ended, and how far the peak rose above "before" (the job's own working memory). It fails when
# "after" is more than 32 MiB above "before", or more than 8 MiB above the program's idle size after
# log-in (what a job keeps for the next, key state included, is given back once the program is idle:
# the file cipher's idle release comes 300 ms after its last operation and trims the heap once more 5 s
# after it, so 6 s after a job stands for any time later), or a job's peak passes 256 MiB above "before"; the jobs then run a second time, and
# it fails when the second round ends more than 8 MiB above where the first ended.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
tool="$BENCH_BUILD/bench/memory/memory_jobs"
work="$BENCH_WORK/memory"
export TMPDIR="$BENCH_WORK"
echo "load: $(uptime | sed 's/.*load average/load average/')"
status=0
QT_QPA_PLATFORM=offscreen "$tool" "$work" "${MEMORY_BIG_MIB:-1024}" "${MEMORY_TREE_MB:-138}" || status=$?
rm -rf "$work"
exit "$status"
