#!/usr/bin/env bash
# Time from start to the first window shown: VelmorantDesktop's start path (store opened, language
# applied, main window built) against a bare Qt Widgets window started the same way, in the same
# run, on a virtual display (Xvfb) or, without one, the offscreen platform. Goal: within 3x.
set -euo pipefail
: "${BENCH_BUILD:?}" "${BENCH_WORK:?}"
tool="$BENCH_BUILD/bench/shell/startup_window"
work="$BENCH_WORK/shell_startup"
mkdir -p "$work/docs"
xvfb_pid=
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
    export DISPLAY=:$((500 + RANDOM % 400))
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null' EXIT
    sleep 1
    platform=xcb
else
    export QT_QPA_PLATFORM=${DISPLAY:+xcb}
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
    platform=$QT_QPA_PLATFORM
fi
# The first start of the folder creates the store and stores the language; the timed starts open it.
"$tool" velmorant "$work/docs"
hyperfine -N --warmup 3 --runs "${RUNS:-20}" --export-json "$work/startup.json" \
    "$tool minimal" "$tool velmorant $work/docs" >/dev/null
python3 - "$work/startup.json" "$platform" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
base, ours = r[0]["mean"], r[1]["mean"]
print(f"first window ({sys.argv[2]}): bare Qt window {base*1000:.1f} ms, VelmorantDesktop {ours*1000:.1f} ms,"
      f" ratio {ours/base:.2f} (goal <= 3)")
PY
