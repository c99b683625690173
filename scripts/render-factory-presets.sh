#!/usr/bin/env bash
# Renders every factory preset into a folder of WAV files (default build/preset-renders) and
# prints each one's level, peak and nearest-sounding neighbour. Builds the renderer first.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/preset-renders}"
cmake --build build --target voskar_render_presets --parallel "${VOSKAR_JOBS:-4}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" build/bench/voskar_render_presets "$out"
