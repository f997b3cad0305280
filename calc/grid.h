// Positions and locators of any length (2, 4, 6, 8 or 10 characters), in exact arithmetic.
//
// A locator names, each pair longitude first, a field (A-R: 20 by 10 degrees), a square (0-9: 2
// by 1 degrees), a subsquare (A-X: 5 by 2.5 minutes), an extended square (0-9: 30 by 15 seconds)
// and an extended subsquare (A-X: 1.25 by 0.625 seconds). Every edge of every cell lies on a
// whole number of 1/2880 degree of longitude and 1/5760 degree of latitude, so positions are
// held as exact fractions and cells found by exact comparison, never by rounding. This is not the
// window's arithmetic: the window and the pass find a six-character locator's centre with the
// short decimals of DecodeLocator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended/extended.h"

namespace orvalgrid {

__extension__ typedef __int128 GridInteger;

// A number of degrees as the exact fraction numerator / denominator, the denominator positive.
struct ExactDegrees {
  GridInteger numerator = 0;
  GridInteger denominator = 1;
};

inline constexpr int kMaxLocatorLength = 10;

// The locator of the given length (2, 4, 6, 8 or 10) of the cell that holds the point, upper
// case. Latitude -90 to 90 and longitude -180 to 180, both checked by the caller: a point on an
// edge belongs to the cell north or east of it, and latitude 90 and longitude 180, which have
// none, to the last cell.
std::string LocatorOf(const ExactDegrees& latitude, const ExactDegrees& longitude, int length);

// The true centre of a locator's cell, in degrees, or none when the text is not a locator of 2
// to 10 characters (any case).
struct GridCentre {
  ExactDegrees latitude;
  ExactDegrees longitude;
};
std::optional<GridCentre> CentreOf(std::string_view locator);

// The value rounded to six decimals, half away from zero: "52.020833", "-0.041667".
std::string SixDecimals(const ExactDegrees& value);

// A finite extended value as an exact fraction: a value from 2^-60 to 2^60 in magnitude, or 0.
ExactDegrees ExactOf(Extended value);

}  // namespace orvalgrid
