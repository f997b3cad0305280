// Where the sun and the moon stand over the turning earth, in plain double precision: the
// rise and set times and the windows built on them are wanted to the minute and the moon's
// direction to a tenth of a degree, far coarser than double's rounding.
#pragma once

#include <cstdint>

namespace orvalgrid::almanac {

// A body's apparent place, geocentric: its declination and Greenwich hour angle (degrees, the
// hour angle westward from the meridian of Greenwich) and its distance from the earth's centre.
struct SkyPlace {
  double declination = 0;
  double greenwichHourAngle = 0;
  double distanceKm = 0;
};

// The sun at the time (seconds since 1970-01-01 00:00 UTC): NOAA's solar position algorithm
// after Meeus (apparent longitude, obliquity with nutation, equation of time), within about a
// hundredth of a degree for years 1800 to 2100. The difference between UTC and the dynamical
// time, about a minute, moves the sun along the ecliptic by a thousandth of a degree and is left
// out. Its distance is taken as one astronomical unit: its parallax, 9 arcseconds, does not
// matter here.
SkyPlace SunAt(std::int64_t utcSeconds);

// The moon at the time: Meeus's lunar theory (Astronomical Algorithms, chapter 47: the main
// periodic terms of the ELP-2000/82 theory, about 10 arcseconds in longitude and 4 in latitude),
// with nutation in longitude and obliquity (chapter 22, its short series) and the Greenwich
// apparent sidereal time (chapter 12). The dynamical time is taken as UTC + 69 seconds, its
// offset in the 2020s: an error of a minute in it moves the moon by a hundredth of a degree.
SkyPlace MoonAt(std::int64_t utcSeconds);

// The moon's ecliptic place of date for a dynamical time in Julian centuries from J2000.0
// (chapter 47 before nutation): longitude and latitude in degrees, distance in km. MoonAt
// starts from it; it is the step the book's worked example checks.
struct EclipticPlace {
  double longitude = 0;
  double latitude = 0;
  double distanceKm = 0;
};
EclipticPlace MoonEcliptic(double centuries);

}  // namespace orvalgrid::almanac
