#!/bin/sh
# Builds the Debian package from a build folder, unpacks it and starts what it holds.
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/orvalgrid_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
dpkg-deb -x "$deb" "$scratch/root"
for file in usr/share/applications/org.orvalgrid.Orvalgrid.desktop \
            usr/share/metainfo/org.orvalgrid.Orvalgrid.metainfo.xml \
            usr/share/icons/hicolor/32x32/apps/orvalgrid.xpm usr/share/doc/orvalgrid/copyright; do
  test -f "$scratch/root/$file" || { echo "missing from the package: $file"; exit 1; }
done

LC_ALL=C "$scratch/root/usr/bin/orvalgrid-qrb" JO92LA KN23SW | grep -qx 'QRB:         1022.592 km'

QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/orvalgrid" 2>/dev/null &
window=$!
# Up once it handles the end of the session (SIGTERM, bit 15 of the caught signals' mask).
catches_term() {
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$window/status")
  [ $(((0x$mask >> 14) & 1)) -eq 1 ]
}
tries=0
until catches_term; do
  tries=$((tries + 1))
  [ $tries -lt 3000 ] || { echo "orvalgrid from the package did not start"; exit 1; }
  sleep 0.01
done
kill -TERM "$window"
wait "$window"  # exit code 0, or the script fails
echo "the package installs orvalgrid and orvalgrid-qrb, and both start"
