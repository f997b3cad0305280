// The azimuthal equidistant projection: every straight line from the centre is a great circle
// through the centre, its direction the bearing and its length the distance. The whole earth
// fills a disc whose rim is the centre's antipode; north is up at the centre.
#pragma once

#include "map/sphere.h"

namespace orvalgrid {

struct Point {
  double x = 0;
  double y = 0;
};

// Where a point lies seen from the centre: its angular distance (0 to pi) and its azimuth
// (radians clockwise from north, -pi to pi); and so on the disc of radius 1, east and north of
// its middle.
struct Polar {
  double distance = 0;
  double azimuth = 0;
  double east = 0;
  double north = 0;
};

// A point of the rim, the antipode seen in the direction of the azimuth.
Polar RimPoint(double azimuth);

class Projection {
 public:
  // Centred on the position, the disc of the given radius around the given pixel (y down).
  Projection(const LatLon& centre, Point disc, double radius);

  Polar PolarOf(const Vec3& p) const;
  Point ToPixels(const Polar& polar) const {
    return {disc_.x + radius_ * polar.east, disc_.y - radius_ * polar.north};
  }
  Point Project(const Vec3& p) const { return ToPixels(PolarOf(p)); }

  Point Disc() const { return disc_; }
  double Radius() const { return radius_; }

 private:
  Vec3 up_, east_, north_;  // the centre's own axes
  Point disc_;
  double radius_;
};

}  // namespace orvalgrid
