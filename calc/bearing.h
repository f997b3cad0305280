// The bearing from locator 1 to locator 2.
#pragma once

#include <string>

#include "calc/angles.h"

namespace orvalgrid {

// The initial great-circle course from position 1 to position 2 (the pass's radians), in degrees
// clockwise from north (east 90*), at four significant digits followed by "*": "148.9*", "360*"
// from 359.95 up, "3.039E-5*" for tiny values. On one meridian the text is fixed: "0*" when
// position 2 lies north, "180*" when south, "???" for the same position.
//
// The course is arctan(y) with y = sin D cos lat2 / (cos lat1 sin lat2 - sin lat1 cos lat2 cos D),
// placed in the half that the sense of D chooses; D is the longitude difference taken the short
// way round, and its sense is read from sin D, which stays right for longitudes (almost) exactly
// 180 degrees apart. Raises no fault for any pair of positions of real locators.
std::string BearingText(const RadianPosition& p1, const RadianPosition& p2);

// The course of BearingText in degrees, 0 to 360, for longitudes that differ: d is the longitude
// difference from position 1 to position 2, WrapLongitudeDifference(lon2 - lon1), not zero.
Extended CourseDegrees(const RadianPosition& p1, const RadianPosition& p2, Extended d);

// Any course written as BearingText writes it: four significant digits and "*".
std::string DegreesText(Extended course);

}  // namespace orvalgrid
