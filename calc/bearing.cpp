#include "calc/bearing.h"

#include <string>

#include "numtext/format.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kOne = FromInt(1);

// arctan gives the course within (-90, 90) degrees; what to add, in degrees, places it in its
// half: [position 2 lies westward][y < 0].
const Extended kDegreesToAdd[2][2] = {
    {FromInt(0), FromInt(180)},
    {FromInt(180), FromInt(360)},
};

}  // namespace

Extended CourseDegrees(const RadianPosition& p1, const RadianPosition& p2, Extended d) {
  // The header's y = sin D cos lat2 / (cos lat1 sin lat2 - sin lat1 cos lat2 cos D), computed
  // through an auxiliary angle a with tan a = cos D / tan lat2:
  //   cos(a + lat1) / sin a = cot a cos lat1 - sin lat1
  //                         = (cos lat1 sin lat2 - sin lat1 cos lat2 cos D) / (cos D cos lat2),
  // and times cot D = cos D / sin D this is 1 / y. The steps and their order are deliberate:
  // each is rounded on its own, and the texts are those of exactly this sequence of roundings.
  const Extended tanLat2 = p2.sinLatitude / p2.cosLatitude;
  const Extended sinD = Sin(d), cosD = Cos(d);
  const Extended tanA = cosD / tanLat2;
  const Extended cotD = kOne / (sinD / cosD);
  const Extended a = ArcTan(tanA);
  const Extended cosSumCotD = Cos(a + p1.latitude) * cotD;
  const Extended reciprocalY = cosSumCotD / Sin(a);
  const Extended y = kOne / reciprocalY;
  const Extended principal = ArcTan(y) * DegreesPerRadian;
  return principal + kDegreesToAdd[sinD < kZero][y < kZero];
}

std::string BearingText(const RadianPosition& p1, const RadianPosition& p2) {
  const Extended d = WrapLongitudeDifference(p2.longitude - p1.longitude);
  if (d == kZero) {
    if (p2.latitude == p1.latitude) return "???";
    return p2.latitude < p1.latitude ? "180*" : "0*";
  }
  return DegreesText(CourseDegrees(p1, p2, d));
}

std::string DegreesText(Extended course) {
  char text[kMaxFormatLength + 1];
  char* end = FormatGeneralTo(text, course, 4, 2);
  *end++ = '*';
  return std::string(text, end);
}

}  // namespace orvalgrid
