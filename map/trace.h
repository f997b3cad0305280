// Lines and rings of the sphere as the projection draws them: edges followed along their great
// circles, finely enough to look smooth, and cut where they pass the antipode, whose image is
// the whole rim.
#pragma once

#include <span>
#include <vector>

#include "map/projection.h"

namespace orvalgrid {

using Polyline = std::vector<Point>;

// A closed ring's image: a closed curve, which runs along the rim where the ring passes the
// antipode, and the area of the sphere that the curve encloses in the disc (steradians, 0 to
// 4 pi). The other side, 4 pi less, is the part of the disc outside the curve and holds the
// antipode.
struct TracedRing {
  Polyline points;
  double enclosedArea = 0;
};

// The ring's points joined by great-circle edges, the last to the first.
TracedRing TraceRing(const Projection& projection, std::span<const Vec3> ring);

// A line of great-circle edges, broken where it passes the antipode: a piece ends on the rim
// and the next starts on the rim's other side, nothing crosses the disc.
std::vector<Polyline> TraceLine(const Projection& projection, std::span<const Vec3> line);

// The rim, as a closed curve.
Polyline Rim(const Projection& projection);

}  // namespace orvalgrid
