// Where the two stations of a record are: the contacted station from GRIDSQUARE (with
// GRIDSQUARE_EXT), VUCC_GRIDS or LAT and LON; the own station from MY_GRIDSQUARE (with
// MY_GRIDSQUARE_EXT), MY_LAT and MY_LON, or the locator the user gave.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "adif/fields.h"
#include "calc/grid.h"

namespace orvalgrid::adif {

struct Station {
  GridCentre position;  // a cell's true centre, or the coordinates as given
  std::string locator;  // the locator it was given by, upper-cased; none for coordinates
};

// What is wrong with the fields that give a station: the field named and the message, which
// names it too ("GRIDSQUARE: 'IN2dp' is not a locator: ...").
struct StationProblem {
  Field field;
  std::string message;
};

// A station's position; none when the record does not give one, or what is wrong.
struct Absent {};
using StationOrProblem = std::variant<Absent, Station, StationProblem>;

// A locator of 2 to 12 characters in any case as a station, or the message about it, which
// names the field (or the option) it came from.
std::variant<Station, std::string> StationOfLocator(std::string_view locator,
                                                    std::string_view source);

// VUCC_GRIDS's two or four adjacent locators ("FN43,FN44"), as the text gives them, and the point
// on their shared edge or corner; or what is wrong with them.
struct VuccBlock {
  std::vector<std::string_view> locators;
  GridCentre centre;
};
std::variant<VuccBlock, std::string> VuccLocators(std::string_view text);

// The first of the fields that is present, in that order; a grid's extension only with a grid
// of eight characters, VUCC_GRIDS as two or four adjacent locators ("FN43,FN44": the point on
// their shared edge or corner), a latitude only with a longitude.
StationOrProblem ContactedStation(const RecordFields& fields);
StationOrProblem OwnStation(const RecordFields& fields, const std::optional<Station>& given);

}  // namespace orvalgrid::adif
