// The land the map draws: Natural Earth's 1:110m land polygons (data/README.md says where they
// come from and how they were converted), as rings of unit vectors.
#pragma once

#include <vector>

#include "map/sphere.h"

namespace orvalgrid {

// Every ring of the land: the outlines of land and of the few lakes cut out of it, in no
// particular direction. A ring's land (or lake) is the smaller of its two sides. Decoded on the
// first call.
const std::vector<std::vector<Vec3>>& LandRings();

}  // namespace orvalgrid
