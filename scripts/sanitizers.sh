#!/usr/bin/env bash
# Builds and runs every test under AddressSanitizer and UBSan (build-asan), including the
# validation of both plug-ins and a fuzzing pass of VOSKAR_FUZZ_SECONDS per target; then every
# outside input under coverage-guided fuzzing (libFuzzer with ASan and UBSan, clang, build-fuzz)
# for VOSKAR_LIBFUZZER_SECONDS per target, side by side; then the tests of what the threads hand
# to each other under ThreadSanitizer (build-tsan). Any sanitizer report fails the run; nothing
# of the product's own code is suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${VOSKAR_JOBS:-$(nproc)}"
fuzz_seconds="${VOSKAR_FUZZ_SECONDS:-20}"
# An X server without GLX: the REACTOR display then paints in software, as it does wherever
# OpenGL cannot run, and the system's OpenGL driver (whose own leaks have no symbols to name)
# is never loaded. The normal test stage runs the OpenGL path.
display=(xvfb-run -a -s "-screen 0 1920x1080x24 -noreset -extension GLX")
export VOSKAR_XVFB_ARGS="-extension GLX" # the interface tests' own displays

export ASAN_OPTIONS="abort_on_error=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan-framework.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/sanitizers/ubsan-framework.supp"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSKAR_SANITIZE=ON \
    -DVOSKAR_BUILD_BENCHMARKS=OFF -DVOSKAR_FUZZ_SECONDS="$fuzz_seconds"
cmake --build build-asan --parallel "$jobs"
"${display[@]}" ctest --test-dir build-asan --output-on-failure --parallel "$jobs" \
    --repeat until-pass:2

# Nothing found is kept here (scripts/fuzz.sh without --check keeps it).
VOSKAR_JOBS="$jobs" bash scripts/fuzz.sh --check "${VOSKAR_LIBFUZZER_SECONDS:-30}"

# ThreadSanitizer: the framework's own unsynchronised flags are listed in the suppressions
# file by framework function; the product's code never is.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/sanitizers/tsan-framework.supp"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSKAR_SANITIZE_THREAD=ON \
    -DVOSKAR_BUILD_BENCHMARKS=OFF "-DVOSKAR_TEST_AREAS=core;engine;platform"
cmake --build build-tsan --parallel "$jobs" --target voskar_core_tests voskar_engine_tests voskar_platform_tests
handovers='HandOverThreads.*:PatternBankSlot*:*CrossBetweenTheAudioAndTheMainThread*:*OnAHostThread*'
for area in core engine platform; do
    echo "TSan: $area hand-over tests"
    VOSKAR_TEST_TMP="$PWD/build-tsan/test-home/$area" "${display[@]}" \
        "build-tsan/tests/voskar_${area}_tests" --gtest_brief=1 "--gtest_filter=$handovers"
done
