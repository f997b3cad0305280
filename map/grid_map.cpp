/*
 * Turns a log's count of worked squares into the content of a map. The wanted bands are first
 * merged into one map keyed by square, then each key becomes a cell and the confirmed ones are
 * counted. Caption and description share one counted phrase, so their numbers agree.
 */
#include "map/grid_map.h"

#include <map>
#include <string>

#include "calc/locator.h"
#include "calc/problem_text.h"
#include "map/pair_map.h"

namespace orvalgrid {
namespace {

// A square's cell in degrees of latitude and longitude, by the squares' length.
struct CellSize {
  double height;
  double width;
};
constexpr CellSize kSquare = {1, 2};
constexpr CellSize kSubsquare = {1.0 / 24, 2.0 / 24};

}  // namespace

std::optional<MapContent> GridMapContent(const grids::GridCount& count,
                                         const std::optional<adif::Station>& given, Unit unit,
                                         std::optional<std::size_t> band) {
  const std::optional<adif::Station>& own = given ? given : count.FirstOwnStation();
  if (!own) return std::nullopt;
  std::map<std::string_view, bool> squares;  // confirmed or not
  for (std::size_t i = 0; i < grids::Bands().size(); ++i) {
    if (band && i != *band) continue;
    for (const auto& [square, entry] : count.ByBand()[i].squares) {
      // A square met for the first time starts as false; the OR then keeps a confirmation from one
      // band when a later band has none.
      bool& confirmed = squares[square];
      confirmed = confirmed || entry.confirmed;
    }
  }
  const CellSize size = count.Options().length == 4 ? kSquare : kSubsquare;
  MapContent content;
  std::size_t confirmed = 0;
  for (const auto& [square, isConfirmed] : squares) {
    // The centre is used unchecked, so each square must be a valid locator. JO62 has its centre at
    // 52.5 N, 13 E; taking off half of 1 by 2 degrees gives the corner 52 N, 12 E.
    const LatLon centre = ToLatLon(*CentreOf(square));
    content.squares.push_back(
        {{centre.latitude - size.height / 2, centre.longitude - size.width / 2},
         size.height,
         size.width,
         isConfirmed});
    confirmed += isConfirmed ? 1 : 0;
  }
  const std::string label =
      LocatorOf(own->position.latitude, own->position.longitude, kLocatorLength);
  // The band indexes the list directly here, so it must be below the list's size.
  const std::string bands = band ? "on " + std::string(grids::Bands()[*band].name) : "on all bands";
  const std::string counted = Counted(squares.size(), " square", " squares") + " worked " + bands +
                              ", " + std::to_string(confirmed) + " confirmed";
  content.unit = unit;
  content.centre = MapMark{ToLatLon(own->position), label};
  content.caption = {label + ": " + counted};
  content.title = "Grid squares of " + label;
  content.description = "Azimuthal equidistant map of the whole earth, centred on " + label +
                        ", with " + counted + ", each square drawn as its cell, the confirmed " +
                        "ones darker.";
  return content;
}

}  // namespace orvalgrid
