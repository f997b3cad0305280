/*
 * Scales degrees to the pass's radians, wraps longitude differences in those same radians, and
 * writes degrees and minutes as text. The turns are built from the same factor as the positions,
 * so both carry the same scale.
 */
#include "calc/angles.h"

#include <algorithm>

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

RadianPosition ToRadians(const GeoPosition& degrees) {
  return ToRadiansBy(degrees, RadiansPerDegree);
}

RadianPosition ToRadiansBy(const GeoPosition& degrees, Extended radiansPerDegree) {
  const Extended latitude = degrees.latitude * radiansPerDegree;
  return {latitude, degrees.longitude * radiansPerDegree, Sin(latitude), Cos(latitude)};
}

Extended WrapLongitudeDifference(Extended d) {
  if (d > kHalfTurn) return d - kFullTurn;
  // Exactly minus half a turn becomes plus half a turn, so the two senses of 180 degrees give one
  // value.
  if (d <= -kHalfTurn) return d + kFullTurn;
  return d;
}

std::string FormatDegreesMinutes(Extended degrees) {
  // Two numbers and the three characters "* " and "'".
  char text[2 * kMaxFormatLength + 3];
  char* end = FormatWholePartTo(text, degrees, 15);
  end = std::copy_n("* ", 2, end);
  end = FormatWholePartTo(end, FractionPart(degrees) * kMinutesPerDegree, 15);
  *end++ = '\'';
  return std::string(text, end);
}

}  // namespace orvalgrid
