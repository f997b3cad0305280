// Positions and locators of any length (2, 4, 6, 8, 10 or 12 characters), in exact arithmetic.
//
// A locator names, each pair longitude first, a field (A-R: 20 by 10 degrees), a square (0-9: 2
// by 1 degrees), a subsquare (A-X: 5 by 2.5 minutes), an extended square (0-9: 30 by 15 seconds),
// an extended subsquare (A-X: 1.25 by 0.625 seconds) and a last square (0-9: 0.125 by 0.0625
// seconds, the 11th and 12th characters of a log's grid with its extension). Every edge of every
// cell lies on a whole number of 1/28800 degree of longitude and 1/57600 degree of latitude, so
// positions are held as exact fractions and cells found by exact comparison, never by rounding.
// This is not the window's arithmetic: the window and the pass find a six-character locator's
// centre with the short decimals of DecodeLocator.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/locator.h"
#include "extended/extended.h"

namespace orvalgrid {

__extension__ typedef __int128 GridInteger;

// A number of degrees as the exact fraction numerator / denominator, the denominator positive.
struct ExactDegrees {
  GridInteger numerator = 0;
  GridInteger denominator = 1;
};

// The nearest double, for the map and the almanac, which work in double precision, far finer
// than a pixel or a minute of time.
inline double InDouble(const ExactDegrees& degrees) {
  return static_cast<double>(degrees.numerator) / static_cast<double>(degrees.denominator);
}

// A position in degrees, north and east positive, in double precision.
struct LatLon {
  double latitude = 0;
  double longitude = 0;
};

inline constexpr int kMaxLocatorLength = 12;

// Locators are taken in any case: a letter a-z as its upper case, any other byte as it is.
constexpr char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with a-z upper-cased into out, as the window's entry field does while the user types.
void UpperCaseInto(std::string_view text, std::string& out);

// The text without the blanks (spaces unless told) before and after it, as a user's text is
// taken.
std::string_view Trimmed(std::string_view text, std::string_view blanks = " ");

// The characters each pair of a locator takes, first pair first: the field's, square's and
// subsquare's of the six-character layout, then the square's and subsquare's again.
struct GridPair {
  char first;
  char last;
};
constexpr GridPair PairAt(int position) {
  return {kLocatorLayout[position].first, kLocatorLayout[position].last};
}
inline constexpr GridPair kGridPairs[kMaxLocatorLength / 2] = {
    PairAt(0), PairAt(2), PairAt(4), PairAt(2), PairAt(4), PairAt(2),
};

// What is wrong with a text as a locator of any length (any case): a length that is not 2, 4,
// 6, 8, 10 or 12, or the first pair (0 to 5) that holds a character outside its range.
struct GridFault {
  bool length = false;
  int pair = -1;
  bool Any() const { return length || pair >= 0; }
};
GridFault CheckGridLocator(std::string_view text);

// The locator of the given length (2, 4, 6, 8, 10 or 12) of the cell that holds the point, upper
// case. Latitude -90 to 90 and longitude -180 to 180, both checked by the caller: a point on an
// edge belongs to the cell north or east of it, and latitude 90 and longitude 180, which have
// none, to the last cell.
std::string LocatorOf(const ExactDegrees& latitude, const ExactDegrees& longitude, int length);

// A position in exact degrees: a cell's true centre, or coordinates as given.
struct GridCentre {
  ExactDegrees latitude;
  ExactDegrees longitude;
};

// The true centre of a locator's cell, in degrees, or none when the text is not a locator of 2
// to 12 characters (any case).
std::optional<GridCentre> CentreOf(std::string_view locator);

// A position of exact degrees in double precision.
inline LatLon ToLatLon(const GridCentre& centre) {
  return {InDouble(centre.latitude), InDouble(centre.longitude)};
}

// The middle of a block of two or four adjacent cells of one size, a log's grids of a contact on
// their shared edge or corner: the midpoint of that edge, or the corner. Two cells side by side
// or one above the other, four in a square of two by two; across the 180th meridian too. None
// for texts that are not locators of one length, or cells that do not form such a block.
std::optional<GridCentre> CentreOfBlock(std::span<const std::string_view> locators);

// The exact difference lon2 - lon1 brought into (-180, 180] by a whole turn: the short way round.
ExactDegrees LongitudeDifference(const ExactDegrees& lon1, const ExactDegrees& lon2);

// Whether the great circle through two positions is a meridian, decided exactly from that
// difference: both on one meridian, half a turn apart (the circle over a pole), or neither.
enum class MeridianCircle { kNone, kOneMeridian, kHalfTurnApart };
MeridianCircle MeridianCircleOf(const ExactDegrees& longitudeDifference);

// The exact value as the nearest extended value, by one rounding: for fractions whose reduced
// numerator and denominator lie below 2^63, as those of cells and of a log's coordinates do.
Extended ToExtended(const ExactDegrees& value);

// The value rounded to six decimals, half away from zero: "52.020833", "-0.041667".
std::string SixDecimals(const ExactDegrees& value);

// A finite extended value as an exact fraction: a value from 2^-60 to 2^60 in magnitude, or 0.
ExactDegrees ExactOf(Extended value);

}  // namespace orvalgrid
