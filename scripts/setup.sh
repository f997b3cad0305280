#!/usr/bin/env bash
# Installs what building and testing Orvalgrid needs on Debian 12, where it is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build    # the build
  qt6-base-dev             # the window (with its offscreen platform for the widget tests)
  fonts-dejavu-core        # a font for the window, also offscreen
  libgtest-dev libbenchmark-dev  # tests and benchmarks
  dpkg-dev file            # the Debian package (dependencies of the binaries)
  clang libclang-rt-14-dev # the fuzz targets (libFuzzer)
  locales                  # locale sources, from which the tests build a German locale
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
