// Degrees and the pass's radians.
//
// The conversion factor is 1 / 57.2957, a short decimal rounded to extended and then inverted:
// 1.0000014 times pi / 180, not pi / 180. Every radian value of the pass carries that factor,
// and so do its half and full turns below; results are computed to match it.
#pragma once

#include <string>

#include "calc/locator.h"
#include "extended/extended.h"

namespace orvalgrid {

extern const Extended RadiansPerDegree;  // 1 / 57.2957, rounded twice to extended
extern const Extended DegreesPerRadian;  // 57.2957, rounded to extended

// A position in the pass's radians, with the sine and cosine of its latitude: the distance and
// the bearing both use them, and each is computed once.
struct RadianPosition {
  Extended latitude;
  Extended longitude;
  Extended sinLatitude;
  Extended cosLatitude;
};

// Each coordinate times RadiansPerDegree, rounded to extended.
RadianPosition ToRadians(const GeoPosition& degrees);

// Each coordinate times the factor, rounded to extended.
RadianPosition ToRadiansBy(const GeoPosition& degrees, Extended radiansPerDegree);

// A difference of two longitudes in the pass's radians, brought into (-H, H] with the pass's own
// half turn H = 180 RadiansPerDegree, by one full turn 360 RadiansPerDegree: so a pair across
// the 180th meridian measures the short way round, like any other pair.
Extended WrapLongitudeDifference(Extended d);

// "52* 1'": whole degrees, an asterisk and a blank, whole minutes, an apostrophe. Minutes are
// truncated, never rounded, and carry the sign too: -89* -58'. Between -1 and 0 degrees the
// degrees are a negative zero, shown as 0, so only the minutes show the sign: 0* -7'.
std::string FormatDegreesMinutes(Extended degrees);

}  // namespace orvalgrid
