#!/usr/bin/env bash
# Cross-builds the Windows x86-64 deliverables (VOSKAR.exe, VOSKAR.vst3, VOSKAR.clap) and the
# Windows test executable into build-windows/, with MinGW-w64 and the framework's Debian
# package. Installs what is missing first (scripts/setup.sh, scripts/setup-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# Release by default: MinGW's linker needs many minutes for each unoptimised binary with its
# debug information, and the deliverables ship optimised.
build_type="${VOSKAR_WINDOWS_BUILD_TYPE:-Release}"
jobs="${VOSKAR_JOBS:-$(nproc)}"
build=build-windows
prefix="$PWD/$build/third-party"

bash scripts/setup.sh
bash scripts/setup-windows.sh
bash scripts/windows-third-party.sh "$prefix"

# The framework's package folder; its prebuilt juceaide runs on the build machine.
juce_dir="$(dirname "$(compgen -G '/usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake' | head -n 1)")"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVOSKAR_WINDOWS_PREFIX="$prefix" \
  -DJUCE_DIR="$juce_dir" \
  -DCMAKE_BUILD_TYPE="$build_type" \
  -DVOSKAR_BUILD_BENCHMARKS=OFF \
  -DVOSKAR_TEST_AREAS="core;engine"
cmake --build "$build" --parallel "$jobs"

echo "Windows deliverables in $build/targets/VOSKAR_artefacts/$build_type/"
