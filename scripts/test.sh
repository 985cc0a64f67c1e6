#!/usr/bin/env bash
# Builds and runs the whole test suite.
#   bash scripts/test.sh              release build with line tables, all tests
#   bash scripts/test.sh --sanitize   the same suite built with AddressSanitizer + UndefinedBehaviorSanitizer
#   --build-only                      (with either) builds the suite and runs nothing
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test

sanitize=false
build_only=false
for arg in "$@"; do
    case "$arg" in
        --sanitize) sanitize=true ;;
        --build-only) build_only=true ;;
        *) echo "usage: bash scripts/test.sh [--sanitize] [--build-only]" >&2; exit 2 ;;
    esac
done

# Line tables (-g1) are all a failing test's backtrace and the sanitizers' reports need: full debug
# information makes each build take about a third longer.
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if $sanitize; then
    # The sanitizer build compiles each target's files a few at a time, as one unit: the headers and
    # their templates are compiled and instrumented once per unit, not once per file (about 40% less
    # processor time). The release build, file by file, is the one that shows a file missing an include.
    build=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DVELMORANT_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
        -DCMAKE_UNITY_BUILD=ON)
    # intercept_tls_get_addr=0: the leak checker no longer guesses where the thread-local block of a
    # library loaded later starts (the guess that can crash it, below). Nothing goes unchecked: those
    # blocks are the dynamic loader's, which the checker scans as reachable roots.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}" -DVELMORANT_BUILD_BENCH=OFF >/dev/null
# Merged, a file's own helper must not stand in for another file's function of the same name.
if $sanitize; then python3 scripts/unity-names.py "$build"; fi
cmake --build "$build" -j"$(nproc)"
$build_only && exit 0
export QT_QPA_PLATFORM=offscreen
if [[ "$build" != build-asan ]]; then
    exec ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
fi

# The leak checker of this sanitizer runtime (GCC 12) can crash itself at a test program's exit
# ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal error"): it guesses where
# the thread-local block of a library loaded later (dlopen) starts, and when glibc's heap block for it
# happens to start 16 bytes into a page it takes the allocator's chunk header for a glibc TLS header
# and scans a wild range ("DTLS <module> at 0x6..-0x8000017..", seen with verbosity=1:log_threads=1).
# Where the block lands depends on allocation order, so it comes and goes with unrelated changes and
# with timing. The options above turn the guess off. Two older guards stay behind them: test programs
# of a sanitizer build load libjpeg (the one such library the tests use, through Qt's JPEG plugin)
# with the program (tests/CMakeLists.txt), which keeps its TLS out of the guess; and a test that
# failed only that way runs once more, alone. Any other failure stands.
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
# A program whose block lands that way lands so every time: it runs once more with leak checking
# off, AddressSanitizer and UndefinedBehaviorSanitizer still on. Its leaks went unchecked: find the
# library (verbosity=1:log_threads=1 names the module; LD_DEBUG=files lists what was loaded) and
# load it with the test programs as libjpeg is.
only_leak_checker_crashed "$log" || exit 1
echo "running them again WITHOUT the leak checker: their leaks are not checked" >&2
ASAN_OPTIONS=${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0} \
    ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 900
