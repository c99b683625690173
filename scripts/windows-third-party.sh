#!/usr/bin/env bash
# Builds the static Windows libraries the deliverables and tests link (Ogg, FLAC, Vorbis,
# libpng, libjpeg-turbo, GoogleTest) from Debian's source packages with the MinGW-w64 cross
# compiler, and installs them into one prefix (default: build-windows/third-party).
# A library already installed there is skipped; delete the prefix to rebuild them all.
set -euo pipefail
cd "$(dirname "$0")/.."
tree="$PWD"
prefix="$(realpath -m "${1:-build-windows/third-party}")"
jobs="${VOSKAR_JOBS:-$(nproc)}"
work="$prefix/work"
mkdir -p "$prefix/stamps" "$work"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER="$(command -v ccache)"
            -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache)")
  # Lets a fresh clone in another folder reuse what an earlier one compiled.
  export CCACHE_BASEDIR=/ CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=time_macros
fi

# fetch <source package>: unpacks Debian's source (with Debian's patches applied) into
# $work/<package> and prints the unpacked folder.
fetch() {
  local package="$1" dir="$work/$1"
  if ! compgen -G "$dir/*/debian" >/dev/null; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source --only-source "$package" >/dev/null 2>"$dir/fetch.log") || {
      cat "$dir/fetch.log" >&2
      echo "apt-get source $package failed: is scripts/setup-windows.sh run?" >&2
      return 1
    }
  fi
  local unpacked
  unpacked="$(dirname "$(compgen -G "$dir/*/debian" | head -n 1)")"
  echo "$unpacked"
}

# build <name> <source folder> [cmake options...]: configures, builds and installs one
# library as a static Release build for Windows.
build() {
  local name="$1" source="$2"
  shift 2
  echo "Building $name for Windows"
  cmake -S "$source" -B "$work/build-$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/mingw-w64-x86_64.cmake" \
    -DVOSKAR_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_TESTING=OFF \
    "${launcher[@]}" "$@" >"$work/build-$name.log" 2>&1 \
    && cmake --build "$work/build-$name" --parallel "$jobs" >>"$work/build-$name.log" 2>&1 \
    && cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1 || {
      tail -n 40 "$work/build-$name.log" >&2
      echo "Building $name failed; the whole log is $work/build-$name.log" >&2
      return 1
    }
  touch "$prefix/stamps/$name"
}

needs() { [ ! -f "$prefix/stamps/$1" ]; }

if needs ogg; then
  build ogg "$(fetch libogg)" -DINSTALL_DOCS=OFF
fi
if needs flac; then
  build flac "$(fetch flac)" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF \
    -DWITH_FORTIFY_SOURCE=OFF -DWITH_OGG=ON
fi
if needs vorbis; then
  build vorbis "$(fetch libvorbis)"
fi
if needs png; then
  build png "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF \
    -DPNG_TESTS=OFF
fi
if needs jpeg; then
  # The SIMD code needs an assembler the cross build does without; the images are small.
  jpeg_source="$(fetch libjpeg-turbo)"
  build jpeg "$jpeg_source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
  # The framework's JPEG code uses the library's internal declarations, which Debian's own
  # package installs too.
  install -m 644 "$jpeg_source/jpegint.h" "$prefix/include/"
  # The framework includes the library's headers inside a namespace of its own, after
  # <windows.h>, and expects the library's `boolean` there; the Windows configuration leaves
  # it out once <rpcndr.h> has declared the same type globally. Both are unsigned char.
  sed -i 's|^#ifndef __RPCNDR_H__ .*|#if 1 /* declared in the including namespace too */|' \
    "$prefix/include/jconfig.h"
fi
if needs googletest; then
  # Debian's googletest package installs the sources the test framework is built from.
  build googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF -DINSTALL_GTEST=ON \
    -DBUILD_GMOCK=ON
fi
