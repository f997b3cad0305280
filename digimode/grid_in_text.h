// The station and grid that a decoded message's text gives. The digital modes' messages carry a
// grid as their last word, four characters, after the call of the station sending it: "CQ
// DL1ABC JO62", "K1JT DL1ABC JO62", "W9XYZ K1JT R FN20" (a contest's roger before the grid).
// "RR73" has a grid's form (square 73 of field RR, in the Pacific) but is a roger and best
// wishes; a report ("-15", "R+05"), "RRR" and "73" have no grid's form at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalgrid::digimode {

struct CallAndGrid {
  std::string call;  // without the brackets of a call sent as its hash ("<PJ4/K1ABC>")
  std::string grid;
};

// The sender and the grid of a text whose last word is a grid, none for any other text.
std::optional<CallAndGrid> GridInText(std::string_view text);

}  // namespace orvalgrid::digimode
