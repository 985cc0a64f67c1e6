#!/usr/bin/env bash
# scripts/run.sh with the built programs, three people on one machine (each a home folder of their
# own), on a virtual display:
#   1. a run ends once its program has ended, while another person's program (the same binary)
#      still runs;
#   2. a run killed with -9 leaves no lock held by the service or its log pipe; once its program has
#      ended too, the next run stops the service it left behind and starts its own;
#   3. a run killed with -9 whose program still runs: the next run keeps (uses) that service; the last
#      run to end stops it.
# The run has a network of its own where the machine allows (the service's ports are fixed).
#
#   run_command.sh PROGRAM SERVICE_PROGRAM
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
xwindow_own_network "$@"
source "$support/xregister.sh"
program=$(realpath "$1")
service_bin=$(realpath "$2")
xwindow_setup run-command
state=$HOME/.local/share/Velmorant/service

fail() {
    echo "$*" >&2
    local f
    for f in "$work"/run_*.log; do
        echo "--- $f" >&2
        cat "$f" >&2
    done
    exit 1
}
# The pid of the local service on the state folder ("" when none): one pgrep over the machine, then
# each local service's own program and arguments.
service_now() {
    local pid args j
    for pid in $(pgrep -f -- '--state ' 2>/dev/null); do
        [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$service_bin" ]] || continue
        mapfile -d '' -t args 2>/dev/null <"/proc/$pid/cmdline" || continue
        for ((j = 1; j + 1 < ${#args[@]}; j++)); do
            [[ "${args[j]}" == --state && "${args[j + 1]}" == "$state" ]] && { echo "$pid"; return 0; }
        done
    done
    return 0
}
# users_lock_holders: how many hold the service's users.lock (each run, and each program whose run
# has ended, holds it shared), from /proc/locks.
users_lock_holders() {
    local inode
    inode=$(stat -c %i "$state/users.lock")
    grep -cE "^[0-9]+: +FLOCK +ADVISORY +(READ|WRITE) +[0-9]+ +[0-9a-f]+:[0-9a-f]+:$inode " /proc/locks || true
}
# wait_gone PID SECONDS: true once PID has ended (SECONDS counts polls of 0.05 s: a loaded machine
# stretches them).
wait_gone() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    return 1
}
# start NAME: a person's run.sh and program (its first start shows the language chooser).
start() {
    local name=$1 home=$work/$1/home
    mkdir -p "$work/$name"
    if [[ "$name" == a ]]; then
        person_start "$name" "$work/$name"
    else
        person_start "$name" "$work/$name" --home "$home"
    fi
    pids+=("$person_pid")
    wait_window "$person_pid" "Cambio de idioma" >/dev/null || fail "$name: no window"
    local s
    s=$(service_now)
    [[ -z "$s" ]] || pids+=("$s")
}
# Files of the two lock files that PID holds open.
lock_fds() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        case "$(readlink "$fd" 2>/dev/null)" in "$state/owner.lock" | "$state/users.lock") echo "$fd" ;; esac
    done
}

# 1. Two people; the second closes the window while the first's runs.
start a
run_a=$person_run_pid prog_a=$person_pid
service=$(service_now)
[[ -n "$service" ]] || fail "the first run started no service"
start b
run_b=$person_run_pid prog_b=$person_pid
kill "$prog_b"
wait_gone "$prog_b" 10 || fail "B's program did not end"
# A run that follows the wrong lock never ends; one that follows its own ends within a poll or two,
# however busy the machine.
wait_gone "$run_b" 10 || fail "B's run did not end within 10 s of its program's end"
[[ "$(service_now)" == "$service" ]] || fail "the service did not stay for A"

# 2. A's run is killed with -9: neither the service nor its log pipe holds a lock file.
kill -KILL "$run_a"
wait "$run_a" 2>/dev/null || true
wait_gone "$run_a" 5 || fail "A's run did not end with -9"
for p in $(cat /proc/"$service"/task/*/children 2>/dev/null) "$service"; do
    held=$(lock_fds "$p")
    [[ -z "$held" ]] || fail "process $p ($(readlink /proc/"$p"/exe)) inherited a lock descriptor: $held"
done
kill "$prog_a"
wait_gone "$prog_a" 10 || fail "A's program did not end"
# No program remains: C's run stops the service A's run left behind and starts its own.
start c
run_c=$person_run_pid prog_c=$person_pid
grep -q "Stopping the local service that an ended run left behind" "$work/run_c.log" || fail "C did not stop the stray service"
wait_gone "$service" 10 || fail "the stray service still runs"
service_c=$(service_now)
[[ -n "$service_c" && "$service_c" != "$service" ]] || fail "C runs no service of its own"

# 3. C's run is killed with -9 while its program runs: D's run keeps that service.
kill -KILL "$run_c"
wait "$run_c" 2>/dev/null || true
wait_gone "$run_c" 5 || fail "C's run did not end with -9"
start d
run_d=$person_run_pid prog_d=$person_pid
grep -q "Using the local service that runs already" "$work/run_d.log" || fail "D did not use the service C's program uses"
[[ "$(service_now)" == "$service_c" ]] || fail "the service C's program uses was replaced"
kill "$prog_c"
wait_gone "$prog_c" 10 || fail "C's program did not end"
# A program whose run was killed counts as a user until a moment after its end: D's run is then the
# only one left.
for _ in $(seq 1 200); do
    (($(users_lock_holders) <= 1)) && break
    sleep 0.05
done
(($(users_lock_holders) <= 1)) || fail "C's program still counts as a user of the service after its end"
kill "$prog_d"
wait_gone "$prog_d" 10 || fail "D's program did not end"
wait_gone "$run_d" 10 || fail "D's run did not end"
wait_gone "$service_c" 10 || fail "the last run did not stop the service"
echo "run command scenario passed"
