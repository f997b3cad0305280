// Latitudes and longitudes as users write them, read exactly.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/grid.h"

namespace orvalgrid {

enum class Axis { kLatitude, kLongitude };

// Decimal degrees ("52.0208", "-0.5", up to 24 decimals) or the window's degrees and minutes
// ("52* 1'", "-33* -51'", "0* -7'": whole degrees, minutes below 60 with the same sign), either
// one with a hemisphere letter after it in place of a sign (N or S for a latitude, E or W for a
// longitude, in any case: "52.5N", "18* 57'E"). Latitudes run -90 to 90, longitudes -180 to
// 180. Returns the exact value, or the message that names what is wrong: "'91' is not a
// latitude: latitudes run -90 to 90".
std::variant<ExactDegrees, std::string> ParseCoordinate(std::string_view text, Axis axis);

// The coordinates of a line: its tokens (white space or commas between them), a degrees token
// ("52*") taken together with the minutes token after it ("1'").
void SplitCoordinates(std::string_view line, std::vector<std::string_view>& coordinates);

}  // namespace orvalgrid
