#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the fuzz targets (clang,
# AddressSanitizer and UndefinedBehaviorSanitizer) for a minute each; the release build (x87
# arithmetic); the core and the tool on MPFR, compared with the x87 build; the ARM64 cross build
# under qemu, the Windows cross build under Wine and the WebAssembly build under node (on GMP and
# MPFR built for it from Debian's sources), compared with it too; and the debug build with the
# two sanitizers, on either arithmetic.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
# Debian's emscripten runs its tools on node with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# Each stage is the workflow of its preset: configure, build, test (CMakePresets.json). GMP and
# MPFR for WebAssembly are built beside the Windows stage, whose tests mostly take one core at a
# time (they share one Wine prefix), and awaited before the WebAssembly stage.
wasm_deps=
for preset in fuzz release mpfr aarch64 windows wasm asan asan-mpfr; do
  echo "== $preset: $(date -u +%T) =="
  if [ "$preset" = windows ]; then
    scripts/wasm_deps.sh build/wasm-deps &
    wasm_deps=$!
  fi
  if [ "$preset" = wasm ] && ! wait "$wasm_deps"; then
    echo "== GMP and MPFR for WebAssembly could not be built ==" >&2
    exit 1
  fi
  cmake --workflow --preset "$preset"
done
echo "== done: $(date -u +%T) =="
