#!/usr/bin/env bash
# Builds and runs the whole test suite.
#   bash scripts/test.sh              release build with debug info, all tests
#   bash scripts/test.sh --sanitize   the same suite built with AddressSanitizer + UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
    build=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DVELMORANT_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}" -DVELMORANT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
if [[ "$build" != build-asan ]]; then
    exec ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
fi

# The leak checker of this sanitizer runtime now and then crashes itself at a test program's exit
# ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal error") when many threaded
# test programs run side by side. A test that failed only that way runs once more, alone; any other
# failure stands.
# only_leak_checker_crashed LOG: true when every test in ctest's list of failures failed only that way
# in LOG (its output shows the crash and no report, runtime error or failed assertion of its own).
only_leak_checker_crashed() {
    local failed=$build/Testing/Temporary/LastTestsFailed.log number name block
    [[ -s "$failed" ]] || return 1
    while IFS=: read -r number name; do
        # The test's output follows its result line, up to the next line ctest prints of its own.
        block=$(awk -v n="$number" '
            $0 ~ ("Test +#" n ": ") && $0 !~ /Passed/ { inside = 1; next }
            inside && ($0 ~ /^ +Start +[0-9]+: / || $0 ~ /^ *[0-9]+\/[0-9]+ Test +#/) { inside = 0 }
            inside { print }' "$1")
        if ! grep -q "LeakSanitizer has encountered a fatal error" <<<"$block" ||
            grep -qE "ERROR: (AddressSanitizer|LeakSanitizer): detected|runtime error:|\[  FAILED  \]" <<<"$block"; then
            echo "test $number ($name) failed on its own account" >&2
            return 1
        fi
        echo "test $number ($name): the leak checker crashed at exit" >&2
    done <"$failed"
}

log=$build/ctest-output.log
if ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900 2>&1 | tee "$log"; then
    exit 0
fi
only_leak_checker_crashed "$log" || exit 1
echo "running those tests again, one at a time" >&2
if ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 900 2>&1 | tee "$log"; then
    exit 0
fi
# In some programs the leak checker crashes every time (it reads a thread's dynamic TLS table that
# this runtime does not parse right): they run once more with leak checking off, AddressSanitizer
# and UndefinedBehaviorSanitizer still on.
only_leak_checker_crashed "$log" || exit 1
echo "running them again without the leak checker" >&2
ASAN_OPTIONS=${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0} \
    ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 900
