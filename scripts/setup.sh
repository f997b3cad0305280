#!/usr/bin/env bash
# Installs what building Orvalgrid needs on Debian 12, where it is missing; with --web, also what
# the web page's build needs; with --tests, that and what only the tests use: a desktop to run
# the window on, the fuzzers' compiler, MPFR, the ARM64 cross build and emulator, the Windows
# cross build and Wine, a headless browser, the speed benchmarks' peer, the rotator daemon and
# the digital-mode programs.
set -euo pipefail

packages=(
  g++ cmake ninja-build    # the build
  qt6-base-dev             # the window (with its offscreen platform for the widget tests)
  librsvg2-bin             # the desktop icons, drawn from one SVG at every size
  fonts-dejavu-core        # a font for the window, also offscreen
  libgtest-dev libbenchmark-dev  # tests and benchmarks
  dpkg-dev file            # the Debian package (dependencies of the binaries)
  locales                  # locale sources, from which the tests build a German locale
)
case "$(dpkg --print-architecture)" in
  amd64 | i386) ;;
  *) packages+=(libmpfr-dev) ;;  # no x87 unit: the arithmetic is done in software
esac
# WebAssembly, GMP's and MPFR's builds for it, GoogleTest's sources for its tests, the page's
# local server, and the country file the page ships (the Windows installer ships it too).
web_packages=(emscripten autoconf automake libtool m4 googletest python3 hamradio-files)
if [ "${1:-}" = --web ]; then
  packages+=("${web_packages[@]}")
fi
if [ "${1:-}" = --tests ]; then
  packages+=(
    xvfb openbox x11-utils   # a desktop for the window's tests: X server, window manager, xprop
    dbus at-spi2-core        # the accessibility bus, through which the end-to-end test reads
    xdotool python3-pyatspi  # the end-to-end test's keyboard and its screen reader
    lintian desktop-file-utils appstream groff-base  # the package's checks
    libgeographiclib-dev libxml2-utils  # the map's projection checked, its SVG validated
    python3-mpmath           # the contest distance checked at 50 digits
    python3-ephem            # the sun's and the moon's times checked against another almanac
    libhamlib-dev            # the speed benchmark's peer, on Hamlib's locator2longlat() and qrb()
    libhamlib-utils          # the rotator daemon (rotctld) the rotator's tests turn
    wsjtx jtdx               # the digital-mode programs whose UDP messages the tool follows
    clang libclang-rt-14-dev # the fuzz targets (libFuzzer)
    libmpfr-dev              # the software implementation of the extended arithmetic
    g++-aarch64-linux-gnu libmpfr-dev:arm64 libgtest-dev:arm64 libstdc++6:arm64  # ARM64 build
    qemu-user-static         # which runs the ARM64 tests
    g++-mingw-w64-x86-64-posix googletest python3  # the Windows build (GoogleTest from its
                                                   # sources; the window's table from its form),
                                                   # and the log the builds are compared on
    wine wine64              # which runs the Windows tests
    nsis                     # the Windows installer
    icoutils                 # which packs the icon's pictures into the Windows programs' icon
    "${web_packages[@]}"
    chromium chromium-driver python3-selenium  # the web page's tests, in a headless browser
  )
  # npm, which fetches the accessibility rules the page's test runs, where no node.js brought it.
  command -v npm >/dev/null || packages+=(npm)
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
# The WebAssembly build compiles GMP and MPFR from Debian's own source packages: apt needs the
# source index of the Debian archive the machine is configured with.
if [ -n "${1:-}" ] && ! apt-get indextargets --format '$(CREATED_BY)' | grep -qx Sources
then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo[@]}" tee /etc/apt/sources.list.d/orvalgrid-deb-src.sources >/dev/null
  else
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      "${sudo[@]}" tee /etc/apt/sources.list.d/orvalgrid-deb-src.list >/dev/null
  fi
  "${sudo[@]}" apt-get update -q
fi

[ ${#missing[@]} -eq 0 ] && exit 0

# The ARM64 build takes its libraries from Debian's arm64 architecture.
if [[ " ${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
