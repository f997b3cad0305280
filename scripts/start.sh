#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the window; with --web,
# builds the web page instead and serves it on this machine only, at the address it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --web ]; then
  scripts/setup.sh --web
  # Debian's emscripten runs its tools on node with Debian's node modules.
  export NODE_PATH=/usr/share/nodejs
  scripts/wasm_deps.sh build/wasm-deps
  cmake --preset wasm >/dev/null
  cmake --build --preset wasm --target site
  # One port always, so that the browser keeps the page's settings and its offline copy.
  exec python3 -m http.server --bind 127.0.0.1 --directory build/wasm/web 8473
fi
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/qt/orvalgrid
