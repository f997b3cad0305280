// Maidenhead grid locators of six characters: field (two letters A-R), square (two digits) and
// sub-square (two letters A-X), each pair longitude first.
#pragma once

#include <array>
#include <string_view>

#include "extended/extended.h"

namespace orvalgrid {

inline constexpr int kLocatorLength = 6;

// A position in degrees, north and east positive. No range invariant: decoding characters
// outside the grid gives places far beyond +-90 and +-180 degrees.
struct GeoPosition {
  Extended latitude;
  Extended longitude;
};

// The centre of the locator's sub-square, by pure arithmetic on the unsigned codes of the first
// six characters (text must have at least six); never fails, whatever the characters.
//
// The sub-square steps and centre offsets are the short decimals 0.04166 and 0.0208 degrees of
// latitude and 0.08333 and 0.04166 of longitude, each rounded once to extended: deliberate, not
// approximations of 1/24, 1/48 and 1/12 to be fixed. So the "centres" of letter X sit at
// 0.97898 and 1.95825 degrees into the square, short of the exact 0.9791667 and 1.9583333.
GeoPosition DecodeLocator(std::string_view text);

// What is wrong with a text as a locator, position by position.
enum class LocatorFault {
  kNone,
  kLength,           // not six characters
  kFieldLetter,      // position 1 or 2 outside A-R
  kSquareDigit,      // position 3 or 4 outside 0-9
  kSubsquareLetter,  // position 5 or 6 outside A-X
};

// The characters each position of a locator takes, first to last, and the fault of any other.
struct LocatorPosition {
  char first;
  char last;
  LocatorFault fault;
};

inline constexpr std::array<LocatorPosition, kLocatorLength> kLocatorLayout = {{
    {'A', 'R', LocatorFault::kFieldLetter},
    {'A', 'R', LocatorFault::kFieldLetter},
    {'0', '9', LocatorFault::kSquareDigit},
    {'0', '9', LocatorFault::kSquareDigit},
    {'A', 'X', LocatorFault::kSubsquareLetter},
    {'A', 'X', LocatorFault::kSubsquareLetter},
}};

// Whether a position takes a digit; the others take letters.
constexpr bool TakesDigit(int position) { return kLocatorLayout[position].first == '0'; }

// The first fault of text as an upper-case six-character locator, or kNone.
LocatorFault CheckLocator(std::string_view text);

}  // namespace orvalgrid
