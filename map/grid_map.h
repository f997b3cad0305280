// The map of a log's grid squares: centred on the own station, every square worked a cell, the
// confirmed ones darker; of one band, or of all bands together.
#pragma once

#include <cstddef>
#include <optional>

#include "adif/station.h"
#include "calc/units.h"
#include "grids/worked_grids.h"
#include "map/draw_map.h"

namespace orvalgrid {

// The content, centred on own (the one given, else the count's first own station); none when
// neither is known. A square worked on several bands is one cell, confirmed where any band's
// QSOs confirm it. The caption and description give the count: "JO62QM: 134 squares worked on
// 2m, 61 confirmed".
std::optional<MapContent> GridMapContent(const grids::GridCount& count,
                                         const std::optional<adif::Station>& own, Unit unit,
                                         std::optional<std::size_t> band = {});

}  // namespace orvalgrid
