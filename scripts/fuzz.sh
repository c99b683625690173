#!/usr/bin/env bash
# Fuzzes every outside input for longer than CI does, in the sanitizer build, and keeps the
# inputs that showed new behaviour as new corpus entries (tests/fuzz/corpus/<target>/found-*;
# commit the ones worth keeping). A failing input is left in build-asan/fuzz-failures.
#   scripts/fuzz.sh [seconds per target] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(state preset pattern patterns seedcode midi patternfile midifile); fi
bash scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSKAR_SANITIZE=ON -DVOSKAR_BUILD_BENCHMARKS=OFF
cmake --build build-asan --parallel "${VOSKAR_JOBS:-$(nproc)}" --target voskar_fuzz
export ASAN_OPTIONS="abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan-framework.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/sanitizers/ubsan-framework.supp"
mkdir -p build-asan/fuzz-failures
failed=0
for target in "${targets[@]}"; do
    (cd build-asan/fuzz-failures &&
        VOSKAR_TEST_TMP="$PWD/../test-home/fuzz-$target" ../tests/voskar_fuzz "$target" \
            "../../tests/fuzz/corpus/$target" --seconds "$seconds" --keep) || failed=1
done
exit $failed
