// ADIF's Location: a latitude or longitude as "N052 01.250", a hemisphere letter, three digits of
// whole degrees, a blank and minutes with three decimals.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "calc/grid.h"

namespace orvalgrid::adif {

enum class Axis { kLatitude, kLongitude };

// The exact degrees of a location (north and east positive; the letter in any case), or what is
// wrong with it: "'N52 1.25' is not a latitude: N or S, degrees 000 to 090, a blank, minutes
// 00.000 to 59.999".
std::variant<ExactDegrees, std::string> ParseLocation(std::string_view text, Axis axis);

}  // namespace orvalgrid::adif
