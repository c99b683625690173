#!/usr/bin/env bash
# Installs what is missing, builds, and starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "build/targets/VOSKAR_artefacts/${VOSKAR_BUILD_TYPE:-Debug}/Standalone/VOSKAR" "$@"
