// The path between true positions: the centres of cells of any length, or coordinates as a log
// gives them, in place of the window's short-decimal centres and its 57.2957 degrees per radian.
#pragma once

#include <array>
#include <optional>

#include "calc/grid.h"
#include "calc/pass.h"

namespace orvalgrid {

// What the pass computes, from exact positions: each given position in degrees and in radians
// (degrees times pi / 180, each rounded once), and for two of them the great-circle distance on
// the same 6370 km sphere and the initial course, both from two-argument arctangents that keep
// their precision at every distance, down to the metres between neighbouring cells of twelve
// characters and up to antipodes. The longitude difference is brought into (-180, 180] exactly
// before it is converted; on one meridian the course is one of the fixed directions. The unit
// is reset first and a fault throws as the pass's steps do.
Calculation TrueCalculation(const std::array<std::optional<GridCentre>, 2>& positions);

// The same distance alone, for a log's records: the bits TrueCalculation writes, the same bits
// either way round.
Extended TrueDistanceKm(const GridCentre& from, const GridCentre& to);

// The central angle between the two in radians, from which TrueDistanceKm is the radius's
// multiple: the same bits either way round. A fault throws.
Extended TrueArcRadians(const GridCentre& from, const GridCentre& to);

}  // namespace orvalgrid
