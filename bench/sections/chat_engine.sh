#!/usr/bin/env bash
# Messaging engine: send-to-display latency over 100 messages (median and 95th percentile, goal
# median under 1.2 s), start-up with 1,000 contacts and 100,000 stored messages (goal under 2 s to
# a ready contact list) and idle CPU (goal under 1% of one core). The idle span is 20 s here rather
# than 60 s to keep the whole bench run short; `chat_engine idle 60` gives the full span.
set -euo pipefail
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/chat_engine" latency 100 startup idle "${CHAT_IDLE_SECONDS:-20}"
