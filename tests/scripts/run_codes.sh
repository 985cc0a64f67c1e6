#!/usr/bin/env bash
# What scripts/run.sh tells a new user who registers against the local service, on a virtual display:
#   1. its first lines say that the validation codes are printed in its terminal and kept in the
#      service's log (named), before anything else it prints;
#   2. a code the service "mails" is shown in the run's terminal set apart: a blank line, a line of
#      '=', the code's line, what to do with it, a line of '=';
#   3. the program's first window (the language chooser, Hindi's name among its rows) adds no font
#      warnings ("OpenType support missing ...") to the terminal.
# The run has a network of its own where the machine allows (the service's ports are fixed).
#
#   run_codes.sh PROGRAM SERVICE_PROGRAM
set -euo pipefail
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support"
source "$support/xwindow.sh"
xwindow_own_network "$@"
source "$support/xregister.sh"
program=$(realpath "$1")
service_bin=$(realpath "$2")
xwindow_setup run-codes
state=$HOME/.local/share/Velmorant/service
run_log=$work/run_a.log

fail() {
    echo "$*" >&2
    echo "--- the run's output" >&2
    cat "$run_log" >&2
    exit 1
}

mkdir -p "$work/a"
person_start a "$work/a"
wait_window "$person_pid" "Cambio de idioma" >/dev/null || fail "no language chooser"

# 1. The first lines, before the service's start is said.
first=$(head -n 3 "$run_log")
[[ "$first" == *"validation code"*"printed"*"in this terminal"*"$state/service.log"* ]] ||
    fail "the run's first lines do not say where the validation codes go"
[[ "$first" != *"Starting the local service"* ]] || fail "the codes are told of only after the service starts"

# 2. A code asked for as the registration asks for it.
email=new.user@example.test
curl -sS --cacert "$state/ca.pem" -H 'Content-Type: application/json' --data "{\"Email\":\"$email\"}" \
    https://127.0.0.1:19197/SendValidationCode >/dev/null || fail "the service took no code request"
wait_line "$state/service.log" "^validation code for $email: [0-9]\{6\}$" || fail "the service made no code"
code_line=$(grep "^validation code for $email: " "$state/service.log" | tail -n 1)
wait_line "$run_log" "^$code_line$" || fail "the code was not shown in the run's terminal"
bar='^=\{40,\}$'
awk -v line="$code_line" -v bar="$bar" '
    { text[NR] = $0 }
    $0 == line { at = NR }
    END {
        if (!at) exit 1
        if (text[at - 2] != "" || text[at - 1] !~ /^=+$/ || length(text[at - 1]) < 40) exit 1
        if (text[at + 1] !~ /code screen/ || text[at + 2] !~ /^=+$/) exit 1
    }' "$run_log" || fail "the code's line is not set apart"

# 3. No font warnings from the first window.
! grep -q "OpenType support missing" "$run_log" || fail "the program's first window printed font warnings"

kill "$person_pid"
for _ in $(seq 1 600); do
    kill -0 "$person_run_pid" 2>/dev/null || break
    sleep 0.05
done
! kill -0 "$person_run_pid" 2>/dev/null || fail "the run did not end with its program"
echo "run command codes scenario passed"
