#!/usr/bin/env bash
# Builds VelmorantDesktop in release mode and starts it.
#
#   scripts/run.sh [--home DIR]
#
# When Documents/Velmorant/Configuration.ini names no service host ([SERVICE] HOST), the program uses
# the local service on 127.0.0.1 (ports 19197 and 19198) with its state under the data folder of the
# user who runs this script, and is pointed at its CA ([SERVICE] CAFILE). The first run starts the
# service; later runs (another person's, with --home) use the one that runs. The service prints every
# validation code it would have mailed (also kept in service.log in its state folder). It stays up while
# any program started by these runs is open, a program relaunched by "Close session" included.
#
# --home DIR runs the program as another person: DIR (made when missing) is the home folder, so the
# documents folder, local store and settings are DIR's own, while the service is the shared one.
#
# With no display, the program runs on a virtual display (Xvfb); a screenshot of the first window it
# opens is saved (the file is named at the end) and the run ends.
#
# For the suite only: VELMORANT_RUN_PROGRAMS="PROGRAM SERVICE_PROGRAM" uses these built programs
# instead of building.
set -euo pipefail
caller_dir=$PWD
cd "$(dirname "$0")/.."
root=$PWD

person_home=
while (($#)); do
    case $1 in
        --home)
            [[ $# -ge 2 && -n "$2" ]] || { echo "usage: scripts/run.sh [--home DIR]" >&2; exit 2; }
            person_home=$2
            shift 2
            ;;
        *) echo "usage: scripts/run.sh [--home DIR]" >&2; exit 2 ;;
    esac
done

if [[ -n "${VELMORANT_RUN_PROGRAMS:-}" ]]; then
    read -r program service_bin <<<"$VELMORANT_RUN_PROGRAMS"
else
    bash scripts/install-deps.sh
    build=$root/build-release
    # Warnings are shown but do not stop a person's build (the tests build with them as errors).
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANT_BUILD_BENCH=OFF -DVELMORANT_BUILD_TESTS=OFF \
        -DVELMORANT_WERROR=OFF >/dev/null
    cmake --build "$build" -j"${VELMORANT_JOBS:-$(nproc)}" --target VelmorantDesktop velmorant_localservice_main
    service_bin=$build/localservice/velmorant_localservice
    program=$build/shell/VelmorantDesktop
fi

# The service's state belongs to the user who runs the script, whoever the program runs as.
state=${XDG_DATA_HOME:-$HOME/.local/share}/Velmorant/service
if [[ -n "$person_home" ]]; then
    mkdir -p "$person_home"
    person_home=$(cd "$person_home" && pwd)
    export HOME=$person_home XDG_CONFIG_HOME=$person_home/.config XDG_DATA_HOME=$person_home/.local/share
fi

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
service_pid=
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    [[ -n "$service_pid" ]] || return 0
    # Other runs' programs may still use the service: it stops when the last of them has ended.
    flock -u 8 || true
    if ! flock -n -x 8; then
        echo "The local service keeps running until the other windows that use it are closed"
        flock -x 8 || true
    fi
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
}
trap cleanup EXIT

# True while a process holds the flock on the file (read from /proc/locks: looking takes no lock).
lock_held() {
    [[ -e "$1" ]] || return 1
    local inode
    inode=$(stat -c %i "$1")
    grep -Eq "FLOCK +ADVISORY +WRITE +[0-9]+ +[0-9a-f]+:[0-9a-f]+:$inode " /proc/locks
}
# True while some process runs the program.
program_running() {
    local exe
    for exe in /proc/[0-9]*/exe; do
        [[ "$(readlink "$exe" 2>/dev/null)" == "$program" ]] && return 0
    done
    return 1
}
# After the program has ended: "Close session" relaunched it, and the relaunch holds the profile's
# lock once the old instance has let go. Waits until no instance of this profile runs.
wait_for_relaunches() {
    local lock=$docs/Velmorant/VelmorantDesktop.lock held
    while :; do
        held=0
        for _ in $(seq 1 100); do
            lock_held "$lock" && { held=1; break; }
            program_running || break
            sleep 0.1
        done
        ((held)) || return 0
        while lock_held "$lock"; do sleep 0.5; done
    done
}

host=$(ini_get SERVICE HOST)
if [[ -z "$host" ]]; then
    mkdir -p "$state"
    chmod 700 "$state"
    log=$state/service.log
    # Every run whose program uses the service holds users.lock shared; the run that started the
    # service holds owner.lock for the service's life.
    (umask 077 && touch "$state/owner.lock" "$state/users.lock")
    exec 7>>"$state/owner.lock" 8>>"$state/users.lock"
    flock -s 8
    if flock -n -x 7; then
        (umask 077 && : >"$log")
        chmod 600 "$log"
        echo "Starting the local service (state in $state)"
        "$service_bin" --port 19197 --ca-out "$state/ca.pem" --state "$state" > >(tee -a "$log") 2>&1 7>&- 8>&- &
        service_pid=$!
        for _ in $(seq 1 100); do
            grep -q "listening on" "$log" && break
            if ! kill -0 "$service_pid" 2>/dev/null; then
                port=$(grep -oE 'port [0-9]+' "$log" | head -n 1 || true)
                if [[ -n "$port" ]]; then
                    echo "The local service could not listen on $port (does another program use it?); see $log" >&2
                else
                    echo "The local service did not start; see $log" >&2
                fi
                service_pid=
                exit 1
            fi
            sleep 0.1
        done
        grep -q "listening on" "$log" || { echo "The local service did not answer; see $log" >&2; exit 1; }
    else
        echo "Using the local service that runs already (state in $state)"
        for _ in $(seq 1 100); do
            grep -q "listening on" "$log" 2>/dev/null && break
            sleep 0.1
        done
        grep -q "listening on" "$log" 2>/dev/null || { echo "The local service did not answer; see $log" >&2; exit 1; }
    fi
    ini_set SERVICE CAFILE "$state/ca.pem"
fi

program=$(realpath "$program")
if lock_held "$docs/Velmorant/VelmorantDesktop.lock"; then
    echo "VelmorantDesktop already runs for this profile (documents folder $docs); not started again" >&2
    exit 1
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    (cd "$caller_dir" && exec "$program" 7>&- 8>&-) || true
    wait_for_relaunches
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
(cd "$caller_dir" && exec "$program" 7>&- 8>&-) &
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
