#include "calc/bearing.h"

#include <string>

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

std::string BearingText(const RadianPosition& p1, const RadianPosition& p2) {
  const Extended d = WrapLongitudeDifference(p2.longitude - p1.longitude);
  if (d == kZero) {
    if (p2.latitude == p1.latitude) return "???";
    return p2.latitude < p1.latitude ? "180*" : "0*";
  }

  const Extended t = p2.sinLatitude / p2.cosLatitude;
  const auto [sinD, cosD] = SinCos(d);
  const Extended q = cosD / t;
  const Extended k = kOne / (sinD / cosD);
  const Extended a = ArcTan(q);
  const Extended p = Cos(a + p1.latitude) * k;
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
