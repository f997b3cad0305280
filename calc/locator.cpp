#include "calc/locator.h"

namespace orvalgrid {
namespace {

const Extended kLatSquareStep = FromDecimal("0.04166");
const Extended kLatCentreOffset = FromDecimal("0.0208");
const Extended kLonSquareStep = FromDecimal("0.08333");
const Extended kLonCentreOffset = kLatSquareStep;

}  // namespace

GeoPosition DecodeLocator(std::string_view text) {
  // Each character's distance from the first of its position ("A" or "0"), on its unsigned code:
  // a character outside the grid decodes to a place beyond it.
  int steps[kLocatorLength];
  for (int i = 0; i < kLocatorLength; ++i) {
    steps[i] = static_cast<unsigned char>(text[i]) - kLocatorLayout[i].first;
  }
  // A field spans 10 degrees of latitude and 20 of longitude, a square 1 and 2.
  const int latWhole = 10 * steps[1] - 90 + steps[3];
  const int latSubsquare = steps[5];
  const int lonWhole = 20 * steps[0] - 180 + 2 * steps[2];
  const int lonSubsquare = steps[4];
  return {
      (FromInt(latWhole) + FromInt(latSubsquare) * kLatSquareStep) + kLatCentreOffset,
      (FromInt(lonWhole) + FromInt(lonSubsquare) * kLonSquareStep) + kLonCentreOffset,
  };
}

LocatorFault CheckLocator(std::string_view text) {
  if (text.size() != kLocatorLength) return LocatorFault::kLength;
  for (int i = 0; i < kLocatorLength; ++i) {
    const LocatorPosition& position = kLocatorLayout[i];
    if (text[i] < position.first || text[i] > position.last) return position.fault;
  }
  return LocatorFault::kNone;
}

}  // namespace orvalgrid
