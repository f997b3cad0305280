#include "almanac/angles.h"
#include "almanac/sky.h"

namespace orvalgrid::almanac {

SkyPlace SunAt(std::int64_t utcSeconds) {
  const double days = DaysFromJ2000(static_cast<double>(utcSeconds));
  const double t = days / kDaysPerCentury;
  // The sun's mean longitude and mean anomaly, the orbit's eccentricity (degrees, centuries).
  const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
  const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double centre = Sin(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        Sin(2 * meanAnomaly) * (0.019993 - 0.000101 * t) +
                        Sin(3 * meanAnomaly) * 0.000289;
  const double node = 125.04 - 1934.136 * t;  // of the moon's orbit: nutation
  const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * Sin(node);
  const double meanObliquity =
      23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double obliquity = meanObliquity + 0.00256 * Cos(node);
  const double declination = Asin(Sin(obliquity) * Sin(apparentLongitude));
  // The equation of time, in degrees of the earth's turn (four minutes each).
  const double y = std::pow(std::tan(obliquity / 2 * kRadian), 2);
  const double equationOfTime = (y * Sin(2 * meanLongitude) - 2 * eccentricity * Sin(meanAnomaly) +
                                 4 * eccentricity * y * Sin(meanAnomaly) * Cos(2 * meanLongitude) -
                                 0.5 * y * y * Sin(4 * meanLongitude) -
                                 1.25 * eccentricity * eccentricity * Sin(2 * meanAnomaly)) /
                                kRadian;
  // At 12:00 UTC the mean sun is on the meridian of Greenwich; the true sun is the equation of
  // time ahead of it.
  const double dayFraction = days + 0.5 - std::floor(days + 0.5);
  constexpr double kAstronomicalUnitKm = 149597870.7;
  return {declination, Wrapped360(360 * dayFraction - 180 + equationOfTime), kAstronomicalUnitKm};
}

}  // namespace orvalgrid::almanac
