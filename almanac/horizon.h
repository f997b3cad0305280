// A body as a station sees it: its direction from a place on the earth's surface, at sea level.
#pragma once

#include "almanac/sky.h"
#include "calc/grid.h"

namespace orvalgrid::almanac {

// A direction from a place: the azimuth from true north through east, [0, 360), the altitude
// above the horizon, both in degrees and geometric (no refraction), and the distance in km.
// Topocentric: seen from the place, not from the earth's centre, which moves the moon by up to
// a degree (its parallax).
struct Horizontal {
  double azimuth = 0;
  double altitude = 0;
  double distanceKm = 0;
};

// A place's frame, computed once for the many times of a day. The place's latitude is
// geodetic (on the WGS 84 ellipsoid), as a locator's centre is.
class Observer {
 public:
  explicit Observer(const LatLon& place);
  Horizontal See(const SkyPlace& body) const;

 private:
  double sinLatitude_, cosLatitude_, sinLongitude_, cosLongitude_;
  double x_, y_, z_;  // the place, km from the earth's centre, x towards Greenwich, z north
};

// The altitude a body at a geometric altitude is seen at through the standard atmosphere
// (1010 hPa, 10 degrees C): Saemundsson's formula, R = 1.02 / tan(h + 10.3 / (h + 5.11))
// arcminutes, 34 arcminutes for a body seen on the horizon; below -1 degree none.
double Refracted(double altitude);

}  // namespace orvalgrid::almanac
