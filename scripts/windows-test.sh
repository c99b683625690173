#!/usr/bin/env bash
# Cross-builds the Windows deliverables and tests (scripts/windows.sh), then runs the Windows
# tests: the processor's core tests under Wine, the checks of the binaries' imports and
# exports, and the standalone program's window. Wine runs on a virtual display, in a prefix
# inside build-windows/, and its server is ended when the tests end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/windows.sh
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --test-dir build-windows --output-on-failure --parallel "${VOSKAR_JOBS:-$(nproc)}"
