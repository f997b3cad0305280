// The map's projection against GeographicLib's azimuthal equidistant projection on the same
// sphere, whose geodesics are the great circles.
#include <gtest/gtest.h>

#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <numbers>

#include "map/projection.h"

namespace orvalgrid {
namespace {

TEST(MapProjection, AgreesWithGeographicLib) {
  const GeographicLib::Geodesic sphere(6370e3, 0);
  const GeographicLib::AzimuthalEquidistant reference(sphere);
  const LatLon centres[] = {{52.0208, 17.0417}, {-41.5, 174.7}, {0, 0},        {89.99, 30},
                            {-89.99, -120},     {10, 180},      {-33.9, -70.6}};
  const LatLon points[] = {{0, 0},         {90, 0},       {-90, 0},      {52.9, 21.4},
                           {-33.9, 151.2}, {35.7, 139.7}, {64.1, -21.9}, {-77.8, 166.7},
                           {0, 179.999},   {0, -179.999}, {20, -100},    {-60, 60}};
  for (const LatLon& centre : centres) {
    const Projection projection(centre, {0, 0}, std::numbers::pi * 6370);
    for (LatLon point : points) {
      double x, y, azimuth, scale;
      reference.Forward(centre.latitude, centre.longitude, point.latitude, point.longitude, x, y,
                        azimuth, scale);
      const Point ours = projection.Project(UnitVector(point));
      EXPECT_NEAR(ours.x, x / 1000, 1e-6) << centre.latitude << " " << centre.longitude << " to "
                                          << point.latitude << " " << point.longitude;
      EXPECT_NEAR(-ours.y, y / 1000, 1e-6);
    }
    // A millionth of a degree from the antipode: at the rim, on the same side as GeographicLib.
    const LatLon nearAntipode = {-centre.latitude + 1e-6, centre.longitude + 180};
    double x, y, azimuth, scale;
    reference.Forward(centre.latitude, centre.longitude, nearAntipode.latitude,
                      nearAntipode.longitude, x, y, azimuth, scale);
    const Point ours = projection.Project(UnitVector(nearAntipode));
    EXPECT_NEAR(ours.x, x / 1000, 1e-3);
    EXPECT_NEAR(-ours.y, y / 1000, 1e-3);
  }
}

}  // namespace
}  // namespace orvalgrid
