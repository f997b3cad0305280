#include "calc/distance.h"

#include <algorithm>

#include "numtext/format.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kOne = FromInt(1);
const Extended kEarthRadiusKm = FromInt(kEarthRadiusKilometres);
const Extended kHalfCircumferenceKm = Pi() * kEarthRadiusKm;
const Extended kQuarterCircle = Pi() / FromInt(2);

}  // namespace

Extended GreatCircleDistance(const RadianPosition& p1, const RadianPosition& p2) {
  // sin^2 + cos^2 of one latitude rounds to either side of 1: without this, the same locator
  // twice would read as a few millionths of a km or as a failed square root.
  if (p1.latitude == p2.latitude && p1.longitude == p2.longitude) return kZero;

  const Extended s = p2.sinLatitude * p1.sinLatitude;
  const Extended c = p2.cosLatitude * p1.cosLatitude;
  const Extended d = WrapLongitudeDifference(p1.longitude - p2.longitude);
  const Extended x = std::clamp(Cos(d) * c + s, -kOne, kOne);
  const Extended angle = x == kZero ? kQuarterCircle : ArcTan(Sqrt(kOne - x * x) / x);
  const Extended km = angle * kEarthRadiusKm;
  // Test x, not km: at x = -1 the arctangent is -0.
  return x < kZero ? km + kHalfCircumferenceKm : km;
}

std::string DistanceText(Extended km, Unit unit) {
  const std::string_view name = UnitName(unit);
  char text[kMaxFormatLength + 1 + kLongestUnitName];
  char* end = FormatGeneralTo(text, InUnit(km, unit), kDistanceDigits);
  *end++ = ' ';
  return std::string(text, std::copy(name.begin(), name.end(), end));
}

Extended EarthRadiusKm() { return kEarthRadiusKm; }

Extended CircumferenceKm() { return FromInt(2) * kHalfCircumferenceKm; }

}  // namespace orvalgrid
