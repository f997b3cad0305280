#include "calc/long_path.h"

#include "calc/angles.h"
#include "calc/bearing.h"
#include "calc/distance.h"
#include "calc/locator.h"
#include "extended/fault.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kHalfCircle = FromInt(180);
const Extended kFullCircle = FromInt(360);

std::string Bearing(const RadianPosition& p1, const RadianPosition& p2) {
  const Extended d = WrapLongitudeDifference(p2.longitude - p1.longitude);
  if (d == kZero) {
    if (p2.latitude == p1.latitude) return "???";
    return p2.latitude < p1.latitude ? "0*" : "180*";
  }
  const Extended turned = CourseDegrees(p1, p2, d) + kHalfCircle;
  return DegreesText(turned >= kFullCircle ? turned - kFullCircle : turned);
}

}  // namespace

LongPathTexts LongPath(std::string_view locator1, std::string_view locator2) {
  if (CheckLocator(locator1) != LocatorFault::kNone ||
      CheckLocator(locator2) != LocatorFault::kNone) {
    return {};
  }
  const FpuScope fpu;
  const RadianPosition p1 = ToRadians(DecodeLocator(locator1));
  const RadianPosition p2 = ToRadians(DecodeLocator(locator2));
  RaisePendingFault();
  LongPathTexts texts;
  texts.distance = KilometresText(CircumferenceKm() - GreatCircleDistance(p1, p2));
  RaisePendingFault();
  texts.bearing = Bearing(p1, p2);
  RaisePendingFault();
  return texts;
}

}  // namespace orvalgrid
