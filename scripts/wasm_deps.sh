#!/usr/bin/env bash
# Builds GMP and MPFR for WebAssembly, static, into a folder of the build (default
# build/wasm-deps): WebAssembly has no 80-bit type, so the WebAssembly build computes on MPFR, as
# the ARM64 build does. They come from Debian's own source packages, pinned to the versions
# Debian 12 ships (apt-get source takes them from the signed archive's source index, which
# setup.sh --tests adds, and dpkg-source checks the files against their .dsc), and are compiled
# with Debian's emscripten. Nothing is done when they are there already.
set -euo pipefail
prefix=$(realpath -m "${1:-build/wasm-deps}")
gmp=gmp=2:6.2.1+dfsg1-1.1
mpfr=mpfr4=4.2.0-1
stamp="$prefix/built-from $gmp $mpfr"
[ -e "$stamp" ] && exit 0

rm -rf "$prefix"
mkdir -p "$prefix/src"
# Each step's output, the third-party sources' compiler warnings among it, goes to a log, whose
# end is shown when a step fails.
log="$prefix/build.log"
step() {
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "wasm_deps.sh: failed: $*" >&2
    exit 1
  fi
}
cd "$prefix/src"
step apt-get source -q "$gmp" "$mpfr"
jobs=$(nproc)
# Source paths stay out of the objects (MPFR's assertions name their files).
flags="-O2 -ffile-prefix-map=$prefix/src=."

cd "$prefix"/src/gmp-*/
# A Debian patch touches configure.ac alone: configure is made again from it.
step autoreconf -fi
step emconfigure ./configure --host=none --disable-assembly --enable-static --disable-shared \
  --prefix="$prefix" CFLAGS="$flags"
step emmake make -j"$jobs"
step emmake make install

cd "$prefix"/src/mpfr4-*/
step emconfigure ./configure --host=wasm32-unknown-emscripten --enable-static --disable-shared \
  --with-gmp="$prefix" --prefix="$prefix" CFLAGS="$flags"
step emmake make -j"$jobs"
step emmake make install
touch "$stamp"
