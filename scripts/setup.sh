#!/usr/bin/env bash
# Installs every Debian package that building, running and testing VOSKAR needs.
# Idempotent: only missing packages are installed. Works as root on a fresh Debian 12
# machine; as another user it uses sudo when it has to install anything.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git clang-format
  # coverage-guided fuzzing (libFuzzer with ASan and UBSan: scripts/fuzz.sh)
  clang-14 libclang-rt-14-dev
  # instruction counts of the benchmarks (bench/instructions.sh)
  valgrind
  # the framework and what it builds against
  juce-modules-source
  libasound2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev libgl-dev
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  # system codecs and image libraries in place of the framework's bundled copies
  libflac-dev libogg-dev libvorbis-dev libjpeg-dev libpng-dev zlib1g-dev
  # the interface fonts embedded into the deliverables
  fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # independent readers of the rendered WAV files and of the exported MIDI files
  sox python3-mido
  # an independent signer for the update tests' signed lists
  openssl
  # CLAP API headers (the CLAP deliverable's interface), and a CLAP host whose scanner the
  # tests run against the built plug-in
  dpf-source qtractor
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Package lists may be empty on a fresh machine, or too old to find a package.
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
