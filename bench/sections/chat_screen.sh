#!/usr/bin/env bash
# Chat screen: opening a conversation of 10,000 stored messages (goal under 100 ms), a search
# keystroke over 1,000 contacts (goal under 50 ms) and a paint of 1,000 bubbles, each against plain
# Qt widgets doing the same work in the same run.
set -euo pipefail
QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/chatscreen/chat_screen"
