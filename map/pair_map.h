// What the map shows for a pair of locators: centred on the first, the path to the second, the
// QRB and bearing the tool writes for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/grid.h"
#include "calc/units.h"
#include "map/draw_map.h"

namespace orvalgrid {

// The pair, the texts as typed taken in upper case, computed as the tool computes it
// (CalculatePair). Centred on locator 1,
// or on locator 2 when only that one is a locator, an empty disc when neither is; the path and
// the texts when both are. A fault in the computation leaves the texts out. The caption's first
// line names the pair with its QRB and bearing ("JO62 to FN20: QRB 6437.188 km, bearing 296.2*
// between the true centres of the cells" where not both have six characters), the second the
// time of the night shown.
MapContent PairMapContent(std::string_view locator1, std::string_view locator2, Unit unit,
                          std::optional<std::int64_t> nightAt);

// The same from a locator's true centre (any case) to a place, a call's country's, labelled so:
// computed between true positions, as the tool computes a call's path, which the caption says
// ("JO62QM to YO3ABC (Romania): QRB 1111.157 km, bearing 127.9* to the country's place").
MapContent PlaceMapContent(std::string_view locator, const GridCentre& place,
                           std::string_view placeLabel, Unit unit,
                           std::optional<std::int64_t> nightAt);

}  // namespace orvalgrid
