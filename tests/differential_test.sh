#!/usr/bin/env bash
# Runs the same random inputs through this build and a reference build with the other
# implementation of the extended arithmetic, and requires the same output byte for byte: the
# basic operations with their flags, the number-to-text conversion at every precision, the
# command-line tool's six texts for a batch of locator pairs, the same for pairs of any length
# (between true centres) with the long path in miles, the sun and the moon at both ends of some
# of those, the centres of such locators and the locators of those centres, and a station log
# annotated with its grid squares counted.
#
# Usage: differential_test.sh REFERENCE_BUILD THIS_BUILD OPERAND_PAIRS VALUES LOCATOR_PAIRS
#                             [EMULATOR...]
# The emulator, if any, runs this build's programs (a cross build: ARM64 under qemu, Windows
# under Wine, whose programs end in .exe, WebAssembly under node, whose programs end in .js);
# the reference runs natively.
set -euo pipefail
reference=$1 this=$2 operand_pairs=$3 values=$4 locator_pairs=$5
shift 5
emulator=("$@")
export LC_ALL=C

for program in tests/extended-probe tests/random-pairs cli/orvalgrid-qrb; do
  if [ ! -x "$reference/$program" ]; then
    echo "no reference build: $reference/$program is missing (build the release preset first)" >&2
    exit 1
  fi
done

# This build's output goes to a file: node, which runs the WebAssembly build, writes to a pipe
# asynchronously and holds all that is not yet read in memory.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# compare NAME REFERENCE_COMMAND THIS_COMMAND: both are shell commands; on a difference, shows
# the first line that differs from each side.
compare() {
  local name=$1 reference_command=$2 this_command=$3 verdict
  echo "$name"
  bash -c "$this_command" >"$scratch/this"
  if verdict=$(cmp <(bash -c "$reference_command") "$scratch/this"); then
    return 0
  fi
  echo "$name differ: $verdict" >&2
  local line
  line=$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<<"$verdict")
  if [ -n "$line" ]; then
    echo "reference: $(bash -c "$reference_command" | sed -n "${line}{p;q}")" >&2
    echo "this:      $(sed -n "${line}{p;q}" "$scratch/this")" >&2
  fi
  exit 1
}

run_this=""
[ ${#emulator[@]} -eq 0 ] || run_this=$(printf '%q ' "${emulator[@]}")
suffix=""
for ending in .exe .js; do
  [ ! -e "$this/cli/orvalgrid-qrb$ending" ] || suffix=$ending
done
pairs="'$reference/tests/random-pairs' $locator_pairs 5"
compare "+ - * / sqrt < <= == of $operand_pairs operand pairs" \
  "'$reference/tests/extended-probe' arithmetic $operand_pairs 1" \
  "$run_this '$this/tests/extended-probe$suffix' arithmetic $operand_pairs 1"
compare "FormatGeneral of $values values at precisions 2 to 18" \
  "'$reference/tests/extended-probe' format $values 2" \
  "$run_this '$this/tests/extended-probe$suffix' format $values 2"
compare "the tool's texts for $locator_pairs locator pairs" \
  "$pairs | '$reference/cli/orvalgrid-qrb'" \
  "$pairs | $run_this '$this/cli/orvalgrid-qrb$suffix'"
any_pairs="'$reference/tests/random-pairs' $((locator_pairs / 4)) 6 any"
compare "the same for $((locator_pairs / 4)) pairs of 2 to 12 characters, the long path in miles" \
  "$any_pairs | '$reference/cli/orvalgrid-qrb' --long-path --units mi" \
  "$any_pairs | $run_this '$this/cli/orvalgrid-qrb$suffix' --long-path --units mi"
log="python3 '$(dirname "$0")/../bench/make_log.py' $((locator_pairs / 10)) 7"
compare "a station log of $((locator_pairs / 10)) records annotated" \
  "$log | '$reference/cli/orvalgrid-qrb' --adif 2>&1" \
  "$log | $run_this '$this/cli/orvalgrid-qrb$suffix' --adif 2>&1"
compare "the same log's grid squares, each with its first QSO, and its own squares" \
  "$log | '$reference/cli/orvalgrid-qrb' --grids --list 2>&1" \
  "$log | $run_this '$this/cli/orvalgrid-qrb$suffix' --grids --list 2>&1"
# The almanac computes in double precision on each platform's own mathematical library: its
# times to the minute and degrees to the tenth must still come out the same.
sun_pairs="'$reference/tests/random-pairs' $((locator_pairs / 200)) 8 any"
compare "the sun at both ends of $((locator_pairs / 200)) of them" \
  "$sun_pairs | '$reference/cli/orvalgrid-qrb' --sun --date 2027-06-21" \
  "$sun_pairs | $run_this '$this/cli/orvalgrid-qrb$suffix' --sun --date 2027-06-21"
moon_pairs="'$reference/tests/random-pairs' $((locator_pairs / 1000)) 9 any"
compare "the moon at both ends of $((locator_pairs / 1000)) of them" \
  "$moon_pairs | '$reference/cli/orvalgrid-qrb' --moon --time 2027-01-04T12:00Z" \
  "$moon_pairs | $run_this '$this/cli/orvalgrid-qrb$suffix' --moon --time 2027-01-04T12:00Z"
locators="$any_pairs | cut -d' ' -f1"
compare "the centres of $((locator_pairs / 4)) locators of 2 to 12 characters" \
  "$locators | '$reference/cli/orvalgrid-qrb' --position" \
  "$locators | $run_this '$this/cli/orvalgrid-qrb$suffix' --position"
points="$locators | '$reference/cli/orvalgrid-qrb' --position | cut -f2,3"
compare "the 10-character locators of those centres" \
  "$points | '$reference/cli/orvalgrid-qrb' --locator --length 10" \
  "$points | $run_this '$this/cli/orvalgrid-qrb$suffix' --locator --length 10"
