#include "calc/distance.h"

#include <algorithm>

#include "calc/angles.h"
#include "numtext/format.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kOne = FromInt(1);
const Extended kEarthRadiusKm = FromInt(6370);
const Extended kHalfCircumferenceKm = Pi() * kEarthRadiusKm;
const Extended kQuarterCircle = Pi() / FromInt(2);

}  // namespace

Extended GreatCircleDistance(Extended lat1, Extended lon1, Extended lat2, Extended lon2) {
  // sin^2 + cos^2 of one latitude rounds to either side of 1: without this, the same locator
  // twice would read as a few millionths of a km or as a failed square root.
  if (lat1 == lat2 && lon1 == lon2) return kZero;

  const Extended s = Sin(lat2) * Sin(lat1);
  const Extended c = Cos(lat2) * Cos(lat1);
  const Extended d = WrapLongitudeDifference(lon1 - lon2);
  const Extended x = std::clamp(Cos(d) * c + s, -kOne, kOne);
  const Extended angle = x == kZero ? kQuarterCircle : ArcTan(Sqrt(kOne - x * x) / x);
  const Extended km = angle * kEarthRadiusKm;
  // Test x, not km: at x = -1 the arctangent is -0.
  return x < kZero ? km + kHalfCircumferenceKm : km;
}

std::string DistanceText(Extended lat1, Extended lon1, Extended lat2, Extended lon2) {
  char text[kMaxFormatLength + 3];
  char* end = FormatGeneralTo(text, GreatCircleDistance(lat1, lon1, lat2, lon2), 7, 2);
  return std::string(text, std::copy_n(" km", 3, end));
}

}  // namespace orvalgrid
