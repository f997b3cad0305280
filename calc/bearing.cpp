#include "calc/bearing.h"

#include <string>

#include "numtext/format.h"

namespace orvalgrid {
namespace {

const Extended kZero = FromInt(0);
const Extended kOne = FromInt(1);
const Extended kHalfCircle = FromInt(180);
const Extended kFullCircle = FromInt(360);

// arctan gives the course within (-90, 90) degrees; what to add, in degrees, places it in its
// half: [position 2 lies westward][y < 0].
const Extended kDegreesToAdd[2][2] = {
    {FromInt(0), FromInt(180)},
    {FromInt(180), FromInt(360)},
};

// On one meridian, by Course::Kind: the text, and the direction the other way round.
constexpr const char* kFixedTexts[] = {"", "???", "0*", "180*"};
constexpr Course::Kind kOppositeKind[] = {Course::kDegrees, Course::kSamePosition, Course::kSouth,
                                          Course::kNorth};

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

Course CourseOf(const RadianPosition& p1, const RadianPosition& p2) {
  const Extended d = WrapLongitudeDifference(p2.longitude - p1.longitude);
  if (d != kZero) return {Course::kDegrees, CourseDegrees(p1, p2, d)};
  if (p2.latitude == p1.latitude) return {Course::kSamePosition, kZero};
  return {p2.latitude < p1.latitude ? Course::kSouth : Course::kNorth, kZero};
}

Course Reversed(const Course& course) {
  if (course.kind != Course::kDegrees) return {kOppositeKind[course.kind], kZero};
  const Extended turned = course.degrees + kHalfCircle;
  return {Course::kDegrees, turned >= kFullCircle ? turned - kFullCircle : turned};
}

std::string BearingText(const Course& course) {
  if (course.kind != Course::kDegrees) return kFixedTexts[course.kind];
  char text[kMaxFormatLength + 1];
  char* end = FormatGeneralTo(text, course.degrees, 4);
  *end++ = '*';
  return std::string(text, end);
}

}  // namespace orvalgrid
