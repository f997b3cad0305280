#include "map/trace.h"

#include <cmath>
#include <numbers>

namespace orvalgrid {
namespace {

constexpr double kPi = std::numbers::pi;
// An edge whose image is at most kShortImage long (in radii of the disc) is drawn straight; one
// up to kLongImage long if its middle lies within kFlatness of the straight line; any other is
// halved, and so is every edge longer than kLongestEdge on the sphere. Where both ends of an
// edge lie within kAtAntipode (radians, some micrometres) of the antipode and its image is long,
// it passes the antipode: from one point of the rim to another.
constexpr double kShortImage = 0.01;
constexpr double kLongImage = 0.05;
constexpr double kFlatness = 0.0004;
const double kCosLongestEdge = std::cos(3 * kDegree);
constexpr double kAtAntipode = 1e-9;
// Halvings enough for the above from any edge; a bound, never reached.
constexpr int kDeepest = 64;
constexpr double kRimStep = 2 * kDegree;

double Wrapped(double angle) {
  if (angle > kPi) return angle - 2 * kPi;
  if (angle <= -kPi) return angle + 2 * kPi;
  return angle;
}

double ImageDistance(const Polar& a, const Polar& b) {
  return std::hypot(a.east - b.east, a.north - b.north);
}

// How far the middle's image lies from the straight line between the ends' images.
double Deviation(const Polar& a, const Polar& middle, const Polar& b, double length) {
  return std::abs((b.east - a.east) * (middle.north - a.north) -
                  (b.north - a.north) * (middle.east - a.east)) /
         length;
}

bool AtAntipode(const Polar& p) { return p.distance > kPi - kAtAntipode; }

// Follows edges in polar form; a pass over the antipode is handed to onRim with its two ends.
template <typename OnPoint, typename OnRim>
class EdgeFollower {
 public:
  EdgeFollower(const Projection& projection, OnPoint onPoint, OnRim onRim)
      : projection_(projection), onPoint_(onPoint), onRim_(onRim) {}

  // The points after a up to b, b included.
  void Edge(const Vec3& a, const Polar& pa, const Vec3& b, const Polar& pb, int depth = 0) {
    const double length = ImageDistance(pa, pb);
    const bool shortOnSphere = Dot(a, b) >= kCosLongestEdge;
    if ((shortOnSphere && length <= kShortImage) || depth == kDeepest) {
      onPoint_(pb);
      return;
    }
    if (AtAntipode(pa) && AtAntipode(pb)) {
      onRim_(pa, pb);
      return;
    }
    const Vec3 middle = Normalized(a + b);
    const Polar pm = projection_.PolarOf(middle);
    if (shortOnSphere && length <= kLongImage && Deviation(pa, pm, pb, length) <= kFlatness) {
      onPoint_(pb);
      return;
    }
    Edge(a, pa, middle, pm, depth + 1);
    Edge(middle, pm, b, pb, depth + 1);
  }

 private:
  const Projection& projection_;
  OnPoint onPoint_;
  OnRim onRim_;
};

template <typename OnPoint, typename OnRim>
EdgeFollower(const Projection&, OnPoint, OnRim) -> EdgeFollower<OnPoint, OnRim>;

}  // namespace

TracedRing TraceRing(const Projection& projection, std::span<const Vec3> ring) {
  TracedRing traced;
  if (ring.empty()) return traced;
  std::vector<Polar> polar;
  // Along the rim from one end of a pass over the antipode to the other, the short way round.
  const auto alongRim = [&](const Polar& from, const Polar& to) {
    const double turn = Wrapped(to.azimuth - from.azimuth);
    const int steps = static_cast<int>(std::ceil(std::abs(turn) / kRimStep));
    for (int i = 0; i <= steps; ++i) polar.push_back(RimPoint(from.azimuth + turn * i / steps));
    polar.push_back(to);
  };
  EdgeFollower follower(
      projection, [&](const Polar& p) { polar.push_back(p); }, alongRim);
  std::vector<Polar> ends(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ends[i] = projection.PolarOf(ring[i]);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const std::size_t next = (i + 1) % ring.size();
    follower.Edge(ring[i], ends[i], ring[next], ends[next]);
  }
  // The area in polar form: the integral of sin(distance) over the enclosed image is that of
  // 1 - cos(distance) along the curve, turn by turn.
  double area = 0;
  for (std::size_t i = 0; i < polar.size(); ++i) {
    const Polar& a = polar[i];
    const Polar& b = polar[(i + 1) % polar.size()];
    area += (1 - std::cos((a.distance + b.distance) / 2)) * Wrapped(b.azimuth - a.azimuth);
  }
  traced.enclosedArea = std::abs(area);
  traced.points.reserve(polar.size());
  for (const Polar& p : polar) traced.points.push_back(projection.ToPixels(p));
  return traced;
}

std::vector<Polyline> TraceLine(const Projection& projection, std::span<const Vec3> line) {
  std::vector<Polyline> pieces;
  if (line.empty()) return pieces;
  pieces.emplace_back(1, projection.Project(line[0]));
  const auto breakAtRim = [&](const Polar& from, const Polar& to) {
    pieces.back().push_back(projection.ToPixels(RimPoint(from.azimuth)));
    pieces.push_back({projection.ToPixels(RimPoint(to.azimuth)), projection.ToPixels(to)});
  };
  EdgeFollower follower(
      projection, [&](const Polar& p) { pieces.back().push_back(projection.ToPixels(p)); },
      breakAtRim);
  Polar previous = projection.PolarOf(line[0]);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Polar next = projection.PolarOf(line[i]);
    follower.Edge(line[i - 1], previous, line[i], next);
    previous = next;
  }
  return pieces;
}

Polyline Rim(const Projection& projection) {
  Polyline rim;
  for (double azimuth = -kPi; azimuth < kPi; azimuth += kRimStep / 2) {
    rim.push_back(projection.ToPixels(RimPoint(azimuth)));
  }
  return rim;
}

}  // namespace orvalgrid
