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

Observer::Observer(const LatLon& place) : latitude_(place.latitude), longitude_(place.longitude) {
  const double sinLatitude = Sin(latitude_);
  const double radius =
      kEquatorialRadiusKm / std::sqrt(1 - kEccentricitySquared * sinLatitude * sinLatitude);
  x_ = radius * Cos(latitude_) * Cos(longitude_);
  y_ = radius * Cos(latitude_) * Sin(longitude_);
  z_ = radius * (1 - kEccentricitySquared) * sinLatitude;
}

Horizontal Observer::See(const SkyPlace& body) const {
  // The body in the earth's frame: over the meridian its hour angle is west of Greenwich.
  const double bodyLongitude = -body.greenwichHourAngle;
  const double dx = body.distanceKm * Cos(body.declination) * Cos(bodyLongitude) - x_;
  const double dy = body.distanceKm * Cos(body.declination) * Sin(bodyLongitude) - y_;
  const double dz = body.distanceKm * Sin(body.declination) - z_;
  // Its parts along the place's east, north and zenith (the ellipsoid's normal).
  const double sinLat = Sin(latitude_), cosLat = Cos(latitude_);
  const double sinLon = Sin(longitude_), cosLon = Cos(longitude_);
  const double east = -sinLon * dx + cosLon * dy;
  const double north = -sinLat * cosLon * dx - sinLat * sinLon * dy + cosLat * dz;
  const double up = cosLat * cosLon * dx + cosLat * sinLon * dy + sinLat * dz;
  const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  return {Wrapped360(Atan2(east, north)), Asin(up / distance), distance};
}

double Refracted(double altitude) {
  if (altitude < -1) return altitude;
  const double arcminutes = 1.02 / std::tan((altitude + 10.3 / (altitude + 5.11)) * kRadian);
  return altitude + arcminutes / 60;
}

}  // namespace orvalgrid::almanac
