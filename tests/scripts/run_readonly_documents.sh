#!/usr/bin/env bash
# scripts/run.sh when the documents folder cannot be written: the run says so, names the folder that
# refused, starts no service and shows no raw mkdir or chmod error. A settings folder that is the
# user's own but read-only is still made writable as before, and the run goes on to the service.
# Run as root, each case runs as "nobody" (root writes anywhere); otherwise as the caller, without
# the case that needs a folder of another user.
#
#   run_readonly_documents.sh RUN_SCRIPT
set -euo pipefail
run_script=$(realpath "$1")
work=$(mktemp -d /tmp/velmorant-readonly-docs.XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy of the script and its library that the runner can read.
mkdir -p "$work/tree/scripts"
cp "$run_script" "$work/tree/scripts/run.sh"
cp -r "$(dirname "$run_script")/lib" "$work/tree/scripts/lib"
chmod -R a+rX "$work/tree"

if ((EUID == 0)); then
    runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    owner=65534:65534
else
    runner=()
    owner=
fi
failures=0
fail() {
    echo "FAIL ($1): $2" >&2
    echo "--- output" >&2
    cat "$work/$1/out" >&2
    failures=$((failures + 1))
}

# run_case NAME SETUP: a home folder of the runner's, SETUP run in it (as the caller), then the run.
# Sets rc and leaves the run's output in $work/NAME/out.
run_case() {
    local name=$1 home=$work/$1/home
    mkdir -p "$home/Documents"
    cat >"$work/$name/service" <<SH
#!/bin/sh
touch "$work/$name/service-started"
exit 1
SH
    chmod 755 "$work/$name/service"
    [[ -z "$owner" ]] || chown -R "$owner" "$work/$name"
    (cd "$home" && eval "$2")
    rc=0
    env -i PATH="$PATH" HOME="$home" DISPLAY=:0 VELMORANT_RUN_PROGRAMS="/bin/true $work/$name/service" \
        "${runner[@]}" bash "$work/tree/scripts/run.sh" >"$work/$name/out" 2>&1 || rc=$?
}

# A clear refusal: exit 1, the folder named, nothing raw, no service started.
expect_refusal() {
    local name=$1 folder=$2
    ((rc == 1)) || fail "$name" "exit status $rc, not 1"
    grep -qF "The documents folder cannot be written: $folder " "$work/$name/out" ||
        fail "$name" "the message does not name $folder"
    ! grep -qE '^(mkdir|chmod|touch|mktemp): ' "$work/$name/out" || fail "$name" "a raw error reached the user"
    [[ ! -e "$work/$name/service-started" ]] || fail "$name" "a service was started"
}

# The documents folder itself is read-only: Velmorant cannot be made in it.
run_case read-only-documents 'chmod 555 Documents'
expect_refusal read-only-documents "$work/read-only-documents/home/Documents"

# The settings folder belongs to another user: it cannot be made the runner's (the raw chmod error).
if [[ -n "$owner" ]]; then
    run_case foreign-settings-folder 'mkdir -p Documents/Velmorant && chown 0:0 Documents/Velmorant && chmod 755 Documents/Velmorant'
    expect_refusal foreign-settings-folder "$work/foreign-settings-folder/home/Documents/Velmorant"
fi

# The runner's own settings folder, read-only: made 0700 as before, and the run goes on to start the
# service (the stand-in fails at once, which ends the run).
run_case own-read-only-folder \
    'mkdir -p Documents/Velmorant && { [[ -z "$owner" ]] || chown "$owner" Documents/Velmorant; } && chmod 500 Documents/Velmorant'
! grep -q "cannot be written" "$work/own-read-only-folder/out" || fail own-read-only-folder "refused"
[[ -e "$work/own-read-only-folder/service-started" ]] || fail own-read-only-folder "no service was started"
[[ "$(stat -c %a "$work/own-read-only-folder/home/Documents/Velmorant")" == 700 ]] ||
    fail own-read-only-folder "the settings folder is not 0700"

((failures == 0)) || exit 1
echo "read-only documents folder: all cases passed"
