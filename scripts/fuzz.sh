#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) and runs each for a bounded time,
# starting from seeds that our own engines write afresh and from the corpus kept in the repository
# (fuzz/corpus/<target>/). Exits nonzero on any finding (crash, sanitizer report, leak, hang, memory
# blow-up); the input that caused it is kept under build-fuzz/fuzz-work/findings/<target>/.
#   bash scripts/fuzz.sh [seconds per target, default 60] [target name filter, a regex, e.g. stego]
# The decryption targets run at least 60 s: their deeper faults take longer than a short run to reach.
# FUZZ_JOBS sets how many targets run at once (default: half the cores), FUZZ_BUILD_JOBS the build's
# parallelism (default: all cores).
# FUZZ_SAVE_CORPUS=1: after a clean run, each target's kept corpus is replaced by a minimised merge
# of it, this run's corpus and the seeds, smallest inputs first up to the target's size budget, so
# the next run (CI's included, once the change is committed) starts where this one ended.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
filter=${2:-}
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
build=build-fuzz

bash scripts/install-deps.sh
# The coverage ignore list changes what the cipher libraries compile to; a compiler cache that a
# build tree may use must see it too.
export CCACHE_EXTRAFILES=$PWD/fuzz/coverage-ignore.txt
# Line tables are all a finding's stack needs.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORANT_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -DVELMORANT_BUILD_TESTS=OFF -DVELMORANT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_all

# For the seed maker and every target. intercept_tls_get_addr=0: the leak checker of this runtime
# guesses where the thread-local block of a library loaded later (here libjpeg, through Qt's JPEG
# plugin) starts, and can take a heap chunk's header for glibc's and scan a wild range (see
# scripts/test.sh): its tracer then crashed before any input of ours ran, in about one run of the
# service targets in twenty (5 of 88 measured). Without the guess nothing is lost: those blocks are
# allocated by the dynamic loader, whose blocks the checker scans as reachable roots.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

work=$build/fuzz-work
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus" "$work/findings" "$work/logs"
"$build/fuzz/fuzz_make_seeds" "$work/seeds" >/dev/null

# name  max input length  seconds one input may take  dictionary  least seconds to run  kept corpus KB
targets=(
    "fuzz_file_decrypt      65536 60 -              60  48"
    "fuzz_file_decrypt_dna  65536 60 -              60  48"
    "fuzz_decrypt_bytes     65536 60 -              60  48"
    "fuzz_key_agreement       512 10 -               0  16"
    "fuzz_message_text      16384 20 -               0  32"
    "fuzz_stego_extract     65536 60 -               0  32"
    "fuzz_crafted_dna       65536 60 -               0  80"
    "fuzz_service_replies  131072 60 fuzz/json.dict  0  32"
    "fuzz_file_channel     140000 30 fuzz/json.dict  0  32"
    "fuzz_updater_reply     70000 30 fuzz/json.dict  0  16"
    "fuzz_kxf_unpack        65536 30 -               0  32"
    "fuzz_vu_open           65536 60 -              30  48"
    "fuzz_dna_file          26000 10 -               0  16"
    "fuzz_service_http_head 20000 10 -               0  16"
    "fuzz_service_methods   16384 20 fuzz/json.dict  0  32"
    "fuzz_channel_header     8192 30 fuzz/json.dict  0  16"
)

# Replaces fuzz/corpus/<name> by a minimised merge of it, the run's corpus and the seeds, cut to the
# budget smallest inputs first.
save_corpus() {
    local name=$1 budget_kb=$2 corpus=$3 log=$4
    local kept=fuzz/corpus/$name merged=$work/merged/$name
    rm -rf "$merged"
    mkdir -p "$merged" "$kept"
    "$build/fuzz/$name" -merge=1 -rss_limit_mb=4096 -malloc_limit_mb=4096 "$merged" "$kept" "$corpus" \
        "$work/seeds/$name" >>"$log" 2>&1 || return 1
    rm -rf "$kept"
    mkdir -p "$kept"
    local total=0 size file
    while read -r size file; do
        (( total + size <= budget_kb * 1024 )) || break
        cp "$file" "$kept/"
        total=$(( total + size ))
    done < <(find "$merged" -type f -printf '%s %p\n' | sort -n)
    echo "kept $(ls "$kept" | wc -l) inputs, $(( total / 1024 )) KB in $kept" >>"$log"
}

run_one() {
    local name=$1 maxlen=$2 timeout=$3 dict=$4 least=$5 budget_kb=$6
    local corpus=$work/corpus/$name findings=$work/findings/$name log=$work/logs/$name.log
    local kept=fuzz/corpus/$name
    mkdir -p "$corpus" "$findings"
    rm -f "$findings"/*
    local rc=0 extra=() inputs=("$corpus" "$work/seeds/$name")
    [[ "$dict" == "-" ]] || extra=(-dict="$dict")
    [[ -d "$kept" ]] && inputs+=("$kept")
    local time=$(( seconds > least ? seconds : least ))
    "$build/fuzz/$name" "${extra[@]}" -max_total_time="$time" -max_len="$maxlen" -timeout="$timeout" \
        -rss_limit_mb=4096 -malloc_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 \
        "${inputs[@]}" >"$log" 2>&1 || rc=$?
    if [[ $rc -ne 0 && -z "${FUZZ_RETRIED:-}" ]] && grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
        # The leak checker failed in itself (its tracer, which stops the threads while it looks,
        # crashed): no report of ours. When the input it was checking runs clean alone, the target is
        # run once more; a second such failure, or an input that fails alone, is a finding.
        local input
        input=$(find "$findings" -type f | head -1)
        if [[ -z "$input" ]] || "$build/fuzz/$name" "$input" >"$log.alone" 2>&1; then
            echo "note $name: the leak checker failed in itself; its input runs clean alone; run again"
            mv "$log" "$log.first"
            FUZZ_RETRIED=1 run_one "$@"
            return $?
        fi
    fi
    local stats
    stats=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1 || true)
    if [[ $rc -ne 0 || -n "$(ls -A "$findings")" ]]; then
        echo "FINDING $name (exit $rc): $(ls "$findings" | tr '\n' ' ')"
        grep -E "ERROR|SUMMARY|invariant|runtime error|fatal error|Tracer caught" "$log" | head -5
        return 1
    fi
    if [[ "${FUZZ_SAVE_CORPUS:-0}" == 1 ]] && ! save_corpus "$name" "$budget_kb" "$corpus" "$log"; then
        echo "FINDING $name: the corpus merge failed (see $log)"
        return 1
    fi
    echo "ok $name (${time} s): ${stats:-no stats}"
}

names=()
rm -rf "$work/status"
mkdir -p "$work/status"
for entry in "${targets[@]}"; do
    read -r name maxlen timeout dict least budget_kb <<<"$entry"
    [[ -z "$filter" || "$name" =~ $filter ]] || continue
    while (( $(jobs -rp | wc -l) >= jobs )); do sleep 1; done
    # Each run leaves its status in a file: `jobs` above forgets finished children, so a later
    # `wait <pid>` could no longer read theirs.
    { run_one "$name" "$maxlen" "$timeout" "$dict" "$least" "$budget_kb"; echo $? >"$work/status/$name"; } &
    names+=("$name")
done
[[ ${#names[@]} -gt 0 ]] || { echo "no target matches '$filter'"; exit 2; }

wait
failed=0
for name in "${names[@]}"; do
    [[ "$(cat "$work/status/$name" 2>/dev/null)" == 0 ]] || failed=$((failed + 1))
done
echo "logs in $work/logs"
echo "fuzz: $(( ${#names[@]} - failed )) passed, $failed failed"
exit $(( failed > 0 ? 1 : 0 ))
