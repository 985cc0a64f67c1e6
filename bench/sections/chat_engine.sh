#!/usr/bin/env bash
# Messaging engine: send-to-display latency over 100 messages (median and 95th percentile, goal
# median under 1.2 s), start-up with 1,000 contacts and 100,000 stored messages (goal under 2 s to
# a ready contact list) and idle CPU (goal under 1% of one core). The idle span is 20 s here rather
# than 60 s to keep the whole bench run short; `chat_engine idle 60` gives the full span.
# Then a text sent through the conversation screen, from the Return key to the contact's screen,
# at rest and beside a CPU load of twice the cores (busy loops of this script's own, each ended
# with the run and at most after CHAT_LOAD_SECONDS), each against the same 1.2 s goal.
set -euo pipefail
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/chat_engine" latency 100 startup idle "${CHAT_IDLE_SECONDS:-20}"

sends=${CHAT_SCREEN_SENDS:-30}
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/chatscreen/chat_send" "$sends" "at rest"
loops=$((2 * $(nproc)))
busy=()
trap 'kill "${busy[@]}" 2>/dev/null || true' EXIT
for _ in $(seq 1 "$loops"); do
    timeout "${CHAT_LOAD_SECONDS:-300}" sh -c 'while :; do :; done' &
    busy+=($!)
done
sleep 2
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/chatscreen/chat_send" "$sends" "beside $loops busy loops"
kill "${busy[@]}" 2>/dev/null || true
wait "${busy[@]}" 2>/dev/null || true
