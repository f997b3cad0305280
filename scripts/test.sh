#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: in the release build, in the debug
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets (clang, the
# same sanitizers) for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in fuzz release asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
