#include "calc/angles.h"

#include "numtext/format.h"

namespace orvalgrid {

const Extended DegreesPerRadian = FromDecimal("57.2957");
const Extended RadiansPerDegree = FromInt(1) / DegreesPerRadian;

namespace {

// Defined after RadiansPerDegree, so initialised after it.
const Extended kHalfTurn = FromInt(180) * RadiansPerDegree;
const Extended kFullTurn = FromInt(360) * RadiansPerDegree;
const Extended kMinutesPerDegree = FromInt(60);

}  // namespace

Extended WrapLongitudeDifference(Extended d) {
  if (d > kHalfTurn) return d - kFullTurn;
  if (d <= -kHalfTurn) return d + kFullTurn;
  return d;
}

std::string FormatDegreesMinutes(Extended degrees) {
  const Extended minutes = WholePart(FractionPart(degrees) * kMinutesPerDegree);
  return FormatGeneral(WholePart(degrees), 15, 0) + "* " + FormatGeneral(minutes, 15, 0) + "'";
}

}  // namespace orvalgrid
