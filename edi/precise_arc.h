// The contest distance at far more than the extended precision, for the rare distances that lie
// within the extended arithmetic's error of a whole kilometre: the same formula, computed with
// MPFR at 256 bits where the build computes on MPFR, and in the compiler's binary128 (113 bits)
// beside the x87 unit.
#pragma once

#include "calc/grid.h"

namespace orvalgrid {

// The whole kilometres (truncated) of kTenthKmPerDegree / 10 km a degree of arc between two
// positions off the meridians' exact cases.
int PreciseWholeKilometres(const GridCentre& a, const GridCentre& b);

}  // namespace orvalgrid
