#!/usr/bin/env bash
# Installs every Debian package that cross-building the Windows deliverables and running them
# under Wine needs, and a source entry so that the third-party libraries can be fetched with
# `apt-get source`. Idempotent: only what is missing is installed. Works as root on a fresh
# Debian 12 machine; as another user it uses sudo when it has to change anything.
set -euo pipefail

packages=(
  # the cross compiler (the POSIX-thread variant: the win32-thread one lacks std::mutex)
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  # the sources the Windows build of GoogleTest is made from (/usr/src/googletest)
  googletest
  # fetching and unpacking Debian's source packages
  dpkg-dev
  # running what was built: Wine on a virtual display, and looking at its windows
  wine64 xvfb xauth x11-utils
  # signing a copy of a test program with a throw-away certificate (the signer tests)
  osslsigncode
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

updated=0
update_lists() {
  if [ "$updated" -eq 0 ]; then
    # Unreachable third-party sources only warn; Debian's own lists are what matter here.
    $SUDO apt-get update || true
    updated=1
  fi
}

# Source entries for Debian's own archive, beside the binary ones the machine already has.
src_list=/etc/apt/sources.list.d/voskar-debian-src.sources
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
if [ ! -f "$src_list" ]; then
  $SUDO tee "$src_list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${codename} ${codename}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  update_lists
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Package lists may be empty on a fresh machine, or too old to find a package.
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    update_lists
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
