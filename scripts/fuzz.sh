#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) and runs each for a bounded time,
# starting from seeds that our own engines write afresh. Exits nonzero on any finding (crash,
# sanitizer report, leak, hang, memory blow-up); the input that caused it is kept under
# build-fuzz/fuzz-work/findings/<target>/.
#   bash scripts/fuzz.sh [seconds per target, default 60] [target name filter, e.g. stego]
# FUZZ_JOBS sets how many targets run at once (default: half the cores).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
filter=${2:-}
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
build=build-fuzz

bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORANT_FUZZ=ON \
    -DVELMORANT_BUILD_TESTS=OFF -DVELMORANT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all

work=$build/fuzz-work
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus" "$work/findings" "$work/logs"
"$build/fuzz/fuzz_make_seeds" "$work/seeds" >/dev/null

# name  max input length  seconds one input may take  dictionary
targets=(
    "fuzz_file_decrypt      65536 60 -"
    "fuzz_file_decrypt_dna  65536 60 -"
    "fuzz_decrypt_bytes     65536 60 -"
    "fuzz_key_agreement       512 10 -"
    "fuzz_message_text      16384 20 -"
    "fuzz_stego_extract     65536 60 -"
    "fuzz_crafted_dna       65536 60 -"
    "fuzz_service_replies  131072 60 fuzz/json.dict"
    "fuzz_file_channel     140000 30 fuzz/json.dict"
    "fuzz_updater_reply     70000 30 fuzz/json.dict"
    "fuzz_kxf_unpack        65536 30 -"
    "fuzz_vu_open           65536 60 -"
)

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

run_one() {
    local name=$1 maxlen=$2 timeout=$3 dict=$4
    local corpus=$work/corpus/$name findings=$work/findings/$name log=$work/logs/$name.log
    mkdir -p "$corpus" "$findings"
    rm -f "$findings"/*
    local rc=0 extra=()
    [[ "$dict" == "-" ]] || extra=(-dict="$dict")
    "$build/fuzz/$name" "${extra[@]}" -max_total_time="$seconds" -max_len="$maxlen" -timeout="$timeout" \
        -rss_limit_mb=4096 -malloc_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 \
        "$corpus" "$work/seeds/$name" >"$log" 2>&1 || rc=$?
    local stats
    stats=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1 || true)
    if [[ $rc -ne 0 || -n "$(ls -A "$findings")" ]]; then
        echo "FINDING $name (exit $rc): $(ls "$findings" | tr '\n' ' ')"
        grep -E "ERROR|SUMMARY|invariant|runtime error" "$log" | head -5
        return 1
    fi
    echo "ok $name: ${stats:-no stats}"
}

pids=()
names=()
for entry in "${targets[@]}"; do
    read -r name maxlen timeout dict <<<"$entry"
    [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
    while (( $(jobs -rp | wc -l) >= jobs )); do sleep 1; done
    run_one "$name" "$maxlen" "$timeout" "$dict" &
    pids+=($!)
    names+=("$name")
done
[[ ${#names[@]} -gt 0 ]] || { echo "no target matches '$filter'"; exit 2; }

failed=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed=$((failed + 1))
done
echo "logs in $work/logs"
echo "fuzz: $(( ${#names[@]} - failed )) passed, $failed failed"
exit $(( failed > 0 ? 1 : 0 ))
