#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Tests that open windows
# get a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# A test that fails runs once more: timing on a heavily loaded machine. The interface tests
# run each process on a display of its own.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --test-dir build --output-on-failure --parallel "${VOSKAR_JOBS:-$(nproc)}" \
    --repeat until-pass:2
