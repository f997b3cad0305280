#include "map/projection.h"

#include <numbers>

namespace orvalgrid {

Projection::Projection(const LatLon& centre, Point disc, double radius)
    : up_(UnitVector(centre)), disc_(disc), radius_(radius) {
  const double longitude = centre.longitude * kDegree;
  const double latitude = centre.latitude * kDegree;
  east_ = {-std::sin(longitude), std::cos(longitude), 0};
  north_ = {-std::sin(latitude) * std::cos(longitude), -std::sin(latitude) * std::sin(longitude),
            std::cos(latitude)};
}

Polar RimPoint(double azimuth) {
  return {std::numbers::pi, azimuth, std::sin(azimuth), std::cos(azimuth)};
}

Polar Projection::PolarOf(const Vec3& p) const {
  const double east = Dot(p, east_);
  const double north = Dot(p, north_);
  const double across = std::sqrt(east * east + north * north);
  const double distance = std::atan2(across, Dot(p, up_));
  // Along the direction (east, north) / across, distance / pi of the way to the rim; at the
  // centre itself, and at the antipode, the direction is north.
  const double scale = across > 0 ? distance / std::numbers::pi / across : 0;
  Polar polar{distance, std::atan2(east, north), east * scale, north * scale};
  if (across == 0 && distance > 0) polar.north = 1;
  return polar;
}

}  // namespace orvalgrid
