#!/usr/bin/env bash
# Builds VelmorantDesktop in release mode and starts it.
#
# When Documents/Velmorant/Configuration.ini names no service host ([SERVICE] HOST), the local service
# is started first on 127.0.0.1 (ports 19197 and 19198) with its state under the user's data folder,
# and the program is pointed at its CA ([SERVICE] CAFILE). The service prints every validation code it
# would have mailed. It is stopped when the program ends.
#
# With no display, the program runs on a virtual display (Xvfb); a screenshot of the first window it
# opens is saved (the file is named at the end) and the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh

build=$root/build-release
# Warnings are shown but do not stop a person's build (the tests build with them as errors).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANT_BUILD_BENCH=OFF -DVELMORANT_BUILD_TESTS=OFF \
    -DVELMORANT_WERROR=OFF >/dev/null
cmake --build "$build" -j"${VELMORANT_JOBS:-$(nproc)}" --target VelmorantDesktop velmorant_localservice_main
service_bin=$build/localservice/velmorant_localservice
program=$build/shell/VelmorantDesktop

# The documents folder as the program finds it (the user's XDG documents folder, else ~/Documents).
docs=$HOME/Documents
if [[ -f "${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs" ]]; then
    line=$(grep -E '^XDG_DOCUMENTS_DIR=' "${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs" || true)
    if [[ -n "$line" ]]; then
        value=${line#*=}
        value=${value//\"/}
        docs=${value//\$HOME/$HOME}
    fi
fi
ini=$docs/Velmorant/Configuration.ini

# Reads [SECTION] KEY from the settings file ("" when missing).
ini_get() {
    [[ -f "$ini" ]] || return 0
    awk -v s="$1" -v k="$2" '
        /^\[/ { in_s = (toupper($0) == "[" toupper(s) "]"); next }
        in_s { i = index($0, "="); if (i > 0 && toupper(substr($0, 1, i - 1)) == toupper(k)) { print substr($0, i + 1); exit } }
    ' "$ini"
}
# Sets [SECTION] KEY=VALUE, adding the section or the key when missing.
ini_set() {
    mkdir -p "$(dirname "$ini")"
    chmod 700 "$(dirname "$ini")"
    touch "$ini"
    local tmp
    tmp=$(mktemp "$ini.XXXXXX")
    awk -v s="$1" -v k="$2" -v v="$3" '
        /^\[/ {
            if (in_s && !done) { print k "=" v; done = 1 }
            in_s = (toupper($0) == "[" toupper(s) "]"); seen = seen || in_s; print; next
        }
        in_s { i = index($0, "="); if (i > 0 && toupper(substr($0, 1, i - 1)) == toupper(k)) { if (!done) print k "=" v; done = 1; next } }
        { print }
        END { if (!seen) { print "[" s "]"; print k "=" v } else if (in_s && !done) print k "=" v }
    ' "$ini" >"$tmp"
    chmod 600 "$tmp"
    mv "$tmp" "$ini"
}

pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT

host=$(ini_get SERVICE HOST)
if [[ -z "$host" ]]; then
    state=${XDG_DATA_HOME:-$HOME/.local/share}/Velmorant/service
    mkdir -p "$state"
    chmod 700 "$state"
    service_args=(--port 19197 --ca-out "$state/ca.pem" --state "$state")
    log=$state/service.log
    : >"$log"
    echo "Starting the local service (state in $state)"
    "$service_bin" "${service_args[@]}" > >(tee -a "$log") 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do
        grep -q "listening on" "$log" && break
        if ! kill -0 "${pids[-1]}" 2>/dev/null; then
            echo "The local service did not start (is port 19197 in use?); see $log" >&2
            exit 1
        fi
        sleep 0.1
    done
    grep -q "listening on" "$log" || { echo "The local service did not answer; see $log" >&2; exit 1; }
    ini_set SERVICE CAFILE "$state/ca.pem"
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    "$program" || true
    exit 0
fi

# No display: a virtual one, a screenshot of the first window, and the end.
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 1 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
"$program" &
program_pid=$!
pids+=("$program_pid")
window=
for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1 || true)
    [[ -n "$window" ]] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ -z "$window" ]]; then
    echo "VelmorantDesktop opened no window" >&2
    exit 1
fi
sleep 1.5  # let it paint
shot=$root/velmorant-first-window.png
import -window "$window" "$shot"
echo "First window: \"$(xdotool getwindowname "$window")\"; screenshot saved to $shot"
