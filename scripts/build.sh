#!/usr/bin/env bash
# Configures and builds everything (deliverables, tests, benchmarks) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_type="${VOSKAR_BUILD_TYPE:-Debug}"
jobs="${VOSKAR_JOBS:-$(nproc)}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
cmake --build build --parallel "$jobs"
