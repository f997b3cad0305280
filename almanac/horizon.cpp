#include "almanac/horizon.h"

#include <cmath>

#include "almanac/angles.h"

namespace orvalgrid::almanac {
namespace {

// WGS 84: the equatorial radius and the square of the eccentricity.
constexpr double kEquatorialRadiusKm = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);

}  // namespace

Observer::Observer(const LatLon& place)
    : sinLatitude_(Sin(place.latitude)),
      cosLatitude_(Cos(place.latitude)),
      sinLongitude_(Sin(place.longitude)),
      cosLongitude_(Cos(place.longitude)) {
  const double radius =
      kEquatorialRadiusKm / std::sqrt(1 - kEccentricitySquared * sinLatitude_ * sinLatitude_);
  x_ = radius * cosLatitude_ * cosLongitude_;
  y_ = radius * cosLatitude_ * sinLongitude_;
  z_ = radius * (1 - kEccentricitySquared) * sinLatitude_;
}

Horizontal Observer::See(const SkyPlace& body) const {
  // The body in the earth's frame: over the meridian its hour angle is west of Greenwich.
  const double bodyLongitude = -body.greenwichHourAngle;
  const double dx = body.distanceKm * Cos(body.declination) * Cos(bodyLongitude) - x_;
  const double dy = body.distanceKm * Cos(body.declination) * Sin(bodyLongitude) - y_;
  const double dz = body.distanceKm * Sin(body.declination) - z_;
  // Its parts along the place's east, north and zenith (the ellipsoid's normal).
  const double east = -sinLongitude_ * dx + cosLongitude_ * dy;
  const double north =
      -sinLatitude_ * cosLongitude_ * dx - sinLatitude_ * sinLongitude_ * dy + cosLatitude_ * dz;
  const double up =
      cosLatitude_ * cosLongitude_ * dx + cosLatitude_ * sinLongitude_ * dy + sinLatitude_ * dz;
  const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  return {Wrapped360(Atan2(east, north)), Asin(up / distance), distance};
}

double Refracted(double altitude) {
  if (altitude < -1) return altitude;
  const double arcminutes = 1.02 / std::tan((altitude + 10.3 / (altitude + 5.11)) * kRadian);
  return altitude + arcminutes / 60;
}

}  // namespace orvalgrid::almanac
