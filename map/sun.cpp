#include "map/sun.h"

#include <cmath>

namespace orvalgrid {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kJulianDayAt1970 = 2440587.5;
constexpr double kJulianDayAtJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525;

double Sin(double degrees) { return std::sin(degrees * kDegree); }
double Cos(double degrees) { return std::cos(degrees * kDegree); }

double Wrapped180(double degrees) { return degrees - 360 * std::round(degrees / 360); }

}  // namespace

LatLon SubSolarPoint(std::int64_t utcSeconds) {
  const double days = static_cast<double>(utcSeconds) / kSecondsPerDay;
  const double t = (days + kJulianDayAt1970 - kJulianDayAtJ2000) / kDaysPerCentury;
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
  const double declination = std::asin(Sin(obliquity) * Sin(apparentLongitude)) / kDegree;
  // The equation of time, in degrees of the earth's turn (four minutes each).
  const double y = std::pow(std::tan(obliquity / 2 * kDegree), 2);
  const double equationOfTime = (y * Sin(2 * meanLongitude) - 2 * eccentricity * Sin(meanAnomaly) +
                                 4 * eccentricity * y * Sin(meanAnomaly) * Cos(2 * meanLongitude) -
                                 0.5 * y * y * Sin(4 * meanLongitude) -
                                 1.25 * eccentricity * eccentricity * Sin(2 * meanAnomaly)) /
                                kDegree;
  // At 12:00 UTC the mean sun is over Greenwich; the true sun is the equation of time ahead.
  const double hoursOfDay = (days - std::floor(days)) * 24;
  return {declination, Wrapped180(180 - 15 * hoursOfDay - equationOfTime)};
}

}  // namespace orvalgrid
