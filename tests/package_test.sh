#!/bin/sh
# The Debian package as a distribution would take it: built from a build folder, checked by
# lintian, its desktop entry, AppStream file, manual pages and icons validated, then installed
# with dpkg into a scratch root, both programs started from there, and removed again.
#
#   package_test.sh BUILD VERSION
set -eu
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package_test: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$scratch/package") >"$scratch/cpack.log" 2>&1 ||
  fail "$(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/package/orvalgrid_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no dependency on Qt"
dpkg-deb -f "$deb" Depends | grep -q hamradio-files || fail "no dependency on the country file"

# No error and no warning (lintian says it would rather not run as root; that is all it says).
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian found errors or warnings"

dpkg-deb -x "$deb" "$scratch/files"
share=$scratch/files/usr/share

# desktop-file-validate's hint that HamRadio could also be filed under Network or Audio does not
# apply: Orvalgrid is neither; errors and warnings would.
entry=$share/applications/org.orvalgrid.Orvalgrid.desktop
desktop-file-validate "$entry" >"$scratch/desktop.log" 2>&1 || fail "$(cat "$scratch/desktop.log")"
grep -qx 'Exec=orvalgrid --map' "$entry" || fail "no desktop action for the map"
if grep -Ev ': hint: value item "HamRadio"' "$scratch/desktop.log"; then
  fail "desktop-file-validate has more to say"
fi

# The only pedantic remark allowed: the id's capital, which it shares with the desktop entry's
# file name and the window's application id; renaming it would lose users' pinned launchers.
metainfo=$share/metainfo/org.orvalgrid.Orvalgrid.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  fail "$(cat "$scratch/appstream.log")"
if grep -E '^[EWIP]:' "$scratch/appstream.log" | grep -v 'cid-contains-uppercase-letter'; then
  fail "appstreamcli has more to say"
fi
grep -q "<release version=\"$version\" date=" "$metainfo" || fail "no release data"

for page in orvalgrid orvalgrid-qrb; do
  warnings=$(zcat "$share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
zcat "$share/doc/orvalgrid/changelog.gz" | dpkg-parsechangelog -l - --show-field Version |
  grep -qx "$version" || fail "the changelog's newest entry is not this version"

for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/orvalgrid.png
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "icon at $size: $(file -b "$png")"
done
rsvg-convert "$share/icons/hicolor/scalable/apps/orvalgrid.svg" >/dev/null || fail "icon drawing"

# Completion offers the options for a word that starts with "-", an option's values, logs after
# --adif, nothing for the address after --listen, and files otherwise.
completion=$share/bash-completion/completions/orvalgrid-qrb
offered=$(cd "$share/doc/orvalgrid" && touch log.adi march.edi && bash -c '. "$1"
  for words in "--v" "-" "chang" "--units m" "--adif l" "--adif c" "--grids l" "--band 7" \
      "--edi m" "--listen 1" "--listen --log l"; do
    read -ra COMP_WORDS <<<"orvalgrid-qrb $words"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _orvalgrid_qrb
    echo "$words: ${COMPREPLY[*]}"
  done' completion "$completion"; rm -f log.adi march.edi)
[ "$offered" = "--v: --version
-: --long-path --units --adif --my-grid --overwrite --output --map --time --size --locator --length --position --rotate --rotator --azimuth --edi --check --listen --log --call --country-file --countries --grids --confirmed-by --list --band --sun --date --moon --help --version -
chang: changelog.gz
--units m: mi
--adif l: log.adi
--adif c: 
--grids l: log.adi
--band 7: 70cm
--edi m: march.edi
--listen 1: 
--listen --log l: log.adi" ] || fail "completion offered: $offered"

# Installed with dpkg into a root of its own (its database knows none of the libraries the
# machine has, hence --force-depends), started, and removed: nothing of it may stay.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg="dpkg --root=$root --force-not-root --force-script-chrootless"
$dpkg --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 || fail "$(cat "$scratch/dpkg.log")"

LC_ALL=C "$root/usr/bin/orvalgrid-qrb" JO92LA KN23SW | grep -qx 'QRB:         1022.592 km' ||
  fail "orvalgrid-qrb from the package"

QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvalgrid" 2>/dev/null &
window=$!
# Up once it handles the end of the session (SIGTERM, bit 15 of the caught signals' mask).
catches_term() {
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$window/status")
  [ $(((0x$mask >> 14) & 1)) -eq 1 ]
}
tries=0
until catches_term; do
  tries=$((tries + 1))
  [ $tries -lt 3000 ] || fail "orvalgrid from the package did not start"
  sleep 0.01
done
kill -TERM "$window"
wait "$window" || fail "orvalgrid from the package did not end with exit code 0"

$dpkg --purge orvalgrid >"$scratch/dpkg.log" 2>&1 || fail "$(cat "$scratch/dpkg.log")"
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" \
  -not -path "$root/var/lib/dpkg" -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "left behind: $left"
echo "the package passes lintian and the desktop checks, installs, starts both programs, and goes"
