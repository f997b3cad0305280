// The almanac's units: angles in degrees, time in Julian centuries from J2000.0.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvalgrid::almanac {

inline constexpr double kRadian = std::numbers::pi / 180;
inline constexpr double kSecondsPerDay = 86400;

inline double Sin(double degrees) { return std::sin(degrees * kRadian); }
inline double Cos(double degrees) { return std::cos(degrees * kRadian); }
inline double Asin(double x) { return std::asin(x) / kRadian; }
inline double Atan2(double y, double x) { return std::atan2(y, x) / kRadian; }

// An angle brought into [0, 360).
inline double Wrapped360(double degrees) {
  const double wrapped = std::fmod(degrees, 360);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Days from J2000.0 (2000-01-01 12:00) to a time in seconds since 1970-01-01 00:00.
inline double DaysFromJ2000(double seconds) {
  constexpr double kJ2000Since1970 = 10957.5;  // days
  return seconds / kSecondsPerDay - kJ2000Since1970;
}

inline constexpr double kDaysPerCentury = 36525;

}  // namespace orvalgrid::almanac
