#include "calc/true_path.h"

#include "calc/distance.h"
#include "extended/fault.h"

namespace orvalgrid {
namespace {

// The angle of the point (x, y) from the x axis, in radians, -pi to pi; 0 for the origin. The
// smaller of the two magnitudes is divided by the larger, so no quotient overflows and the
// arctangent's argument stays within [-1, 1].
Extended ArcTan2(Extended y, Extended x) {
  const Extended zero = FromInt(0);
  if (x == zero && y == zero) return zero;
  const Extended absX = x < zero ? -x : x, absY = y < zero ? -y : y;
  if (absX >= absY) {
    const Extended t = ArcTan(y / x);
    if (x > zero) return t;
    return y < zero ? t - Pi() : t + Pi();
  }
  const Extended quarter = Pi() / FromInt(2);
  return (y > zero ? quarter : -quarter) - ArcTan(x / y);
}

// Where position 2 lies seen from position 1 on the unit sphere: the great circle's direction
// there, east (y) and north (x) parts, and the cosine of the central angle (z); sqrt(x^2 + y^2)
// is its sine. d is the longitude difference in radians.
struct Geometry {
  Extended x, y, z;
};

Geometry GeometryOf(const RadianPosition& p1, const RadianPosition& p2, Extended d) {
  const Extended sinD = Sin(d), cosD = Cos(d);
  return {p1.cosLatitude * p2.sinLatitude - p1.sinLatitude * p2.cosLatitude * cosD,
          p2.cosLatitude * sinD,
          p1.sinLatitude * p2.sinLatitude + p1.cosLatitude * p2.cosLatitude * cosD};
}

Extended CentralAngle(const Geometry& g) { return ArcTan2(Sqrt(g.x * g.x + g.y * g.y), g.z); }

Extended TrueRadiansPerDegree() { return Pi() / FromInt(180); }

void Place(const GridCentre& position, GeoPosition& degrees, RadianPosition& radians) {
  degrees = {ToExtended(position.latitude), ToExtended(position.longitude)};
  radians = ToRadiansBy(degrees, TrueRadiansPerDegree());
}

// The geometry from position 1 to position 2, both placed.
Geometry GeometryOf(const RadianPosition& p1, const RadianPosition& p2,
                    const ExactDegrees& difference) {
  return GeometryOf(p1, p2, ToExtended(difference) * TrueRadiansPerDegree());
}

// -1, 0 or 1 as x is less than, equal to or greater than y, exactly.
int Compare(const ExactDegrees& x, const ExactDegrees& y) {
  const GridInteger left = x.numerator * y.denominator, right = y.numerator * x.denominator;
  return left < right ? -1 : left > right ? 1 : 0;
}

// An order of positions, so that a pair gives the same bits either way round.
bool Before(const GridCentre& a, const GridCentre& b) {
  const int latitude = Compare(a.latitude, b.latitude);
  return latitude != 0 ? latitude < 0 : Compare(a.longitude, b.longitude) < 0;
}

// The course where the great circle is a meridian, decided exactly: on one meridian north or
// south, or nowhere for the same position; 180 degrees of longitude apart, over the nearer
// pole, and north for antipodes, where every direction leads there. None elsewhere.
std::optional<Course::Kind> MeridianCourse(const GridCentre& from, const GridCentre& to,
                                           const ExactDegrees& difference) {
  switch (MeridianCircleOf(difference)) {
    case MeridianCircle::kOneMeridian: {
      const int order = Compare(to.latitude, from.latitude);
      return order == 0 ? Course::kSamePosition : order < 0 ? Course::kSouth : Course::kNorth;
    }
    case MeridianCircle::kHalfTurnApart: {
      const ExactDegrees minusTo{-to.latitude.numerator, to.latitude.denominator};
      return Compare(from.latitude, minusTo) < 0 ? Course::kSouth : Course::kNorth;
    }
    case MeridianCircle::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

Extended TrueArcRadians(const GridCentre& from, const GridCentre& to) {
  const FpuScope fpu;
  const bool swap = Before(to, from);
  const GridCentre& first = swap ? to : from;
  const GridCentre& second = swap ? from : to;
  GeoPosition degrees[2];
  RadianPosition radians[2];
  Place(first, degrees[0], radians[0]);
  Place(second, degrees[1], radians[1]);
  const Extended arc = CentralAngle(
      GeometryOf(radians[0], radians[1], LongitudeDifference(first.longitude, second.longitude)));
  RaisePendingFault();
  return arc;
}

Extended TrueDistanceKm(const GridCentre& from, const GridCentre& to) {
  const Extended arc = TrueArcRadians(from, to);
  const FpuScope fpu;
  const Extended km = arc * EarthRadiusKm();
  RaisePendingFault();
  return km;
}

Calculation TrueCalculation(const std::array<std::optional<GridCentre>, 2>& positions) {
  const FpuScope fpu;
  Calculation c;
  for (int i = 0; i < 2; ++i) {
    c.valid[i] = positions[i].has_value();
    if (c.valid[i]) Place(*positions[i], c.degrees[i], c.radians[i]);
  }
  if (positions[0] && positions[1]) {
    const GridCentre &from = *positions[0], &to = *positions[1];
    c.distanceKm = TrueDistanceKm(from, to);
    const ExactDegrees difference = LongitudeDifference(from.longitude, to.longitude);
    const Extended zero = FromInt(0);
    if (const auto meridian = MeridianCourse(from, to, difference)) {
      c.course = Course{*meridian, zero};
    } else {
      const Geometry g = GeometryOf(c.radians[0], c.radians[1], difference);
      const Extended degrees = ArcTan2(g.y, g.x) * (FromInt(180) / Pi());
      c.course = Course{Course::kDegrees, degrees < zero ? degrees + FromInt(360) : degrees};
    }
  }
  RaisePendingFault();
  return c;
}

}  // namespace orvalgrid
