#include "calc/locator.h"

#include <cstddef>

namespace orvalgrid {
namespace {

const Extended kLatSquareStep = FromDecimal("0.04166");
const Extended kLatCentreOffset = FromDecimal("0.0208");
const Extended kLonSquareStep = FromDecimal("0.08333");
const Extended kLonCentreOffset = kLatSquareStep;

struct CharacterClass {
  char first;
  char last;
  LocatorFault fault;
};

constexpr CharacterClass kPositions[6] = {
    {'A', 'R', LocatorFault::kFieldLetter},     {'A', 'R', LocatorFault::kFieldLetter},
    {'0', '9', LocatorFault::kSquareDigit},     {'0', '9', LocatorFault::kSquareDigit},
    {'A', 'X', LocatorFault::kSubsquareLetter}, {'A', 'X', LocatorFault::kSubsquareLetter},
};

}  // namespace

GeoPosition DecodeLocator(std::string_view text) {
  int a[6];
  for (std::size_t i = 0; i < 6; ++i) a[i] = static_cast<unsigned char>(text[i]);
  const int latWhole = 10 * (a[1] - 65) - 90 + (a[3] - 48);
  const int latSubsquare = a[5] - 65;
  const int lonWhole = 20 * (a[0] - 65) - 180 + 2 * (a[2] - 48);
  const int lonSubsquare = a[4] - 65;
  return {
      (FromInt(latWhole) + FromInt(latSubsquare) * kLatSquareStep) + kLatCentreOffset,
      (FromInt(lonWhole) + FromInt(lonSubsquare) * kLonSquareStep) + kLonCentreOffset,
  };
}

LocatorFault CheckLocator(std::string_view text) {
  if (text.size() != 6) return LocatorFault::kLength;
  for (std::size_t i = 0; i < 6; ++i) {
    const CharacterClass& c = kPositions[i];
    if (text[i] < c.first || text[i] > c.last) return c.fault;
  }
  return LocatorFault::kNone;
}

}  // namespace orvalgrid
