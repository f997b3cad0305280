// The values on an input line, for every batch mode and for the coordinates.
#pragma once

#include <string_view>
#include <vector>

namespace orvalgrid {

// The tokens of a line, separated by white space or commas, into tokens (emptied first).
void Tokenize(std::string_view line, std::vector<std::string_view>& tokens);

}  // namespace orvalgrid
