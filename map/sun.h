// Where the sun stands: the sub-solar point, and with it the night side of the earth.
#pragma once

#include <cstdint>

#include "map/sphere.h"

namespace orvalgrid {

// The point where the sun is in the zenith at the time (seconds since 1970-01-01 00:00 UTC):
// NOAA's solar position algorithm after Meeus (apparent longitude, obliquity with nutation,
// equation of time), within about a hundredth of a degree for years 1800 to 2100. The
// difference between UTC and the dynamical time, about a minute, moves it by 0.02 degrees at
// most and is left out.
LatLon SubSolarPoint(std::int64_t utcSeconds);

}  // namespace orvalgrid
