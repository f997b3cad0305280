// The distance a QSO scores in the VHF, UHF and microwave contests of IARU Region 1: between the
// true centres of the two stations' six-character locators (the square's corner plus half a
// sub-square), 111.2 km for each degree of great-circle arc (a sphere of radius
// 111.2 x 180 / pi = 6371.291 km), truncated to whole kilometres, plus 1 km. The same locator at
// both ends scores 1.
//
// The truncation is decided on the exact distance, not on a rounded one: two centres on one
// meridian 1.25 degrees apart are exactly 139 km, and score 140. The arc is computed in the
// extended arithmetic with a two-argument arctangent (it keeps its digits at every distance, where
// the rule's arccos of the cosine formula loses half of them at short ones; both are the same
// angle). Where the longitudes are equal or half a turn apart the arc is a difference or sum of
// latitudes, exact; elsewhere, a distance within the arithmetic's error of a whole kilometre is
// computed again at more than 110 bits (MPFR where the build computes on it, the compiler's
// binary128 beside the x87 unit) and truncated there.
#pragma once

#include "calc/grid.h"

namespace orvalgrid {

// 111.2 km for each degree of arc, in tenths of a kilometre.
inline constexpr int kTenthKmPerDegree = 1112;

// The kilometres the rule scores for two positions: the distance truncated, plus 1.
int ContestKilometres(const GridCentre& a, const GridCentre& b);

}  // namespace orvalgrid
