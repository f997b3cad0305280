#include "calc/long_path.h"

#include <algorithm>

#include "calc/angles.h"
#include "calc/bearing.h"
#include "calc/distance.h"
#include "calc/locator.h"
#include "extended/fault.h"
#include "numtext/format.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kHalfCircle = FromInt(180);
const Extended kFullCircle = FromInt(360);
const Extended kCircumferenceKm = FromInt(2) * (Pi() * FromInt(6370));

std::string Text(Extended value, int precision, std::string_view unit) {
  char text[kMaxFormatLength + 3];
  char* end = FormatGeneralTo(text, value, precision, 2);
  return std::string(text, std::copy(unit.begin(), unit.end(), end));
}

std::string Bearing(const RadianPosition& p1, const RadianPosition& p2) {
  const Extended d = WrapLongitudeDifference(p2.longitude - p1.longitude);
  if (d == kZero) {
    if (p2.latitude == p1.latitude) return "???";
    return p2.latitude < p1.latitude ? "0*" : "180*";
  }
  const Extended turned = CourseDegrees(p1, p2, d) + kHalfCircle;
  return Text(turned >= kFullCircle ? turned - kFullCircle : turned, 4, "*");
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
  texts.distance = Text(kCircumferenceKm - GreatCircleDistance(p1, p2), 7, " km");
  RaisePendingFault();
  texts.bearing = Bearing(p1, p2);
  RaisePendingFault();
  return texts;
}

}  // namespace orvalgrid
