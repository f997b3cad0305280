#include "calc/bearing.h"

#include <string>

#include "calc/angles.h"
#include "numtext/format.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kOne = FromInt(1);

// What to add to arctan(y), in degrees, by [position 2 westward][y < 0].
const Extended kHalfTurnsToAdd[2][2] = {
    {FromInt(0), FromInt(180)},
    {FromInt(180), FromInt(360)},
};

}  // namespace

std::string BearingText(Extended lat1, Extended lon1, Extended lat2, Extended lon2) {
  const Extended d = WrapLongitudeDifference(lon2 - lon1);
  if (d == kZero) {
    if (lat2 == lat1) return "???";
    return lat2 < lat1 ? "180*" : "0*";
  }

  const Extended t = Sin(lat2) / Cos(lat2);
  const Extended q = Cos(d) / t;
  const Extended sinD = Sin(d);
  const Extended k = kOne / (sinD / Cos(d));
  const Extended a = ArcTan(q);
  const Extended p = Cos(a + lat1) * k;
  const Extended r = p / Sin(a);
  const Extended y = kOne / r;
  const Extended w = ArcTan(y) * DegreesPerRadian;
  const Extended course = w + kHalfTurnsToAdd[sinD < kZero][y < kZero];
  char text[kMaxFormatLength + 1];
  char* end = FormatGeneralTo(text, course, 4, 2);
  *end++ = '*';
  return std::string(text, end);
}

}  // namespace orvalgrid
