// The bearing from locator 1 to locator 2.
#pragma once

#include <string>

#include "calc/angles.h"

namespace orvalgrid {

// The initial great-circle course from one position to another. On one meridian it is one of
// three fixed directions; otherwise a value in degrees clockwise from north (east 90), from 0 up
// to 360.
struct Course {
  enum Kind { kDegrees, kSamePosition, kNorth, kSouth };
  Kind kind;
  Extended degrees;  // with kDegrees
};

// From position 1 to position 2 (the pass's radians). The value is arctan(y) with
// y = sin D cos lat2 / (cos lat1 sin lat2 - sin lat1 cos lat2 cos D), placed in the half that the
// sense of D chooses; D is the longitude difference taken the short way round, and its sense is
// read from sin D, which stays right for longitudes (almost) exactly 180 degrees apart. Raises no
// fault for any pair of positions of real locators.
Course CourseOf(const RadianPosition& p1, const RadianPosition& p2);

// The course the other way round the great circle: turned by 180 degrees, below 360; north and
// south swap; the same position stays.
Course Reversed(const Course& course);

// "148.9*": the course at four significant digits followed by "*" ("360*" from 359.95 up,
// "3.039E-5*" for tiny values); on one meridian "0*" north, "180*" south, "???" for the same
// position.
std::string BearingText(const Course& course);

// The course's value in degrees, 0 to 360, for longitudes that differ: d is the longitude
// difference from position 1 to position 2, WrapLongitudeDifference(lon2 - lon1), not zero.
Extended CourseDegrees(const RadianPosition& p1, const RadianPosition& p2, Extended d);

}  // namespace orvalgrid
