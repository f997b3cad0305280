#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and shows an example pair.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
build/release/cli/orvalgrid-qrb JO92LA KN23SW
