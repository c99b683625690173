#!/usr/bin/env bash
# Coverage-guided fuzzing of every outside input under libFuzzer with ASan and UBSan, in a clang
# build folder of its own (build-fuzz, only the fuzzers and what they link). Each target runs
# for the given seconds, VOSKAR_JOBS of them side by side, from a working copy of its committed
# corpus; what it found that reaches new code (edges, not hit counts, so that the committed
# corpus stays small) is then merged, minimised by libFuzzer's own -merge=1, into
# tests/fuzz/corpus/<target> (commit the new entries). With --check (CI) nothing
# is kept. A failing input is left in build-fuzz/fuzz-failures and fails the run; the coverage
# (cov: edges, ft: features) of the committed corpus and at the end, and the inputs per second,
# are written to build-fuzz/fuzz-summary.txt.
#   scripts/fuzz.sh [--check] [seconds per target] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
keep=1
if [ "${1:-}" = "--check" ]; then keep=0; shift; fi
seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(state preset pattern patterns seedcode midi patternfile midifile)
fi
jobs="${VOSKAR_JOBS:-$(nproc)}"
build=build-fuzz

bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DVOSKAR_LIBFUZZER=ON -DVOSKAR_BUILD_BENCHMARKS=OFF "-DVOSKAR_TEST_AREAS=" >/dev/null
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/voskar_libfuzzer_}"

export ASAN_OPTIONS="abort_on_error=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan-framework.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/sanitizers/ubsan-framework.supp"
logs="$build/fuzz-logs"
failures="$build/fuzz-failures"
rm -rf "$logs"
mkdir -p "$logs" "$failures"

# One target: its committed corpus copied into a working folder that libFuzzer grows.
run() {
    local target=$1 work="$build/fuzz-corpus/$1"
    rm -rf "$work"
    mkdir -p "$work"
    cp tests/fuzz/corpus/"$target"/* "$work"/
    if VOSKAR_TEST_TMP="$PWD/$build/test-home/fuzz-$target" \
        "$build/fuzzers/voskar_libfuzzer_$target" "$work" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$failures/$target-" >"$logs/$target.log" 2>&1; then
        echo "fuzz $target: done"
    else
        echo "fuzz $target: FAILED (build-fuzz/fuzz-failures/$target-*)"
        tail -n 60 "$logs/$target.log"
        return 1
    fi
}

failed=0
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done

summary="$build/fuzz-summary.txt"
: >"$summary"
for target in "${targets[@]}"; do
    log="$logs/$target.log"
    start=$(grep -m1 -o 'INITED cov: [0-9]* ft: [0-9]*' "$log" | sed 's/INITED //' || true)
    end=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n1 || true)
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    printf '%-12s corpus %-22s after %ss %-22s %s inputs, %s/s\n' "$target" "${start:-?}" \
        "$seconds" "${end:-?}" "${runs:-?}" "${rate:-?}" | tee -a "$summary"
done

if [ "$keep" = 1 ] && [ "$failed" = 0 ]; then
    for target in "${targets[@]}"; do
        before=$(find tests/fuzz/corpus/"$target" -type f | wc -l)
        VOSKAR_TEST_TMP="$PWD/$build/test-home/fuzz-$target" \
            "$build/fuzzers/voskar_libfuzzer_$target" -merge=1 -use_counters=0 -timeout=10 \
            -rss_limit_mb=2048 \
            tests/fuzz/corpus/"$target" "$build/fuzz-corpus/$target" >"$logs/$target-merge.log" 2>&1
        after=$(find tests/fuzz/corpus/"$target" -type f | wc -l)
        echo "fuzz $target: $((after - before)) new corpus entries" | tee -a "$summary"
    done
fi
exit $failed
