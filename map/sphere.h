// Points of the unit sphere as vectors: the map's geometry works on them, so that no longitude
// wraps and no pole is special.
#pragma once

#include <cmath>
#include <numbers>

#include "calc/grid.h"

namespace orvalgrid {

inline constexpr double kDegree = std::numbers::pi / 180;

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator*(double s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalized(const Vec3& a) { return (1 / std::sqrt(Dot(a, a))) * a; }

// z towards the north pole, x towards latitude 0 longitude 0, y towards longitude 90 east.
inline Vec3 UnitVector(const LatLon& position) {
  const double latitude = position.latitude * kDegree;
  const double longitude = position.longitude * kDegree;
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
          std::sin(latitude)};
}

// The angle between two unit vectors, in radians: from both the sine and the cosine, so that
// it keeps its precision for points close together and close to opposite.
inline double AngleBetween(const Vec3& a, const Vec3& b) {
  const Vec3 c = Cross(a, b);
  return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b));
}

}  // namespace orvalgrid
