// One pair of locators from the command line: the six results, each after its caption.
#pragma once

#include <cstdio>
#include <string_view>

namespace orvalgrid {

// Writes the captions and texts of the pair's six results to out, "QRB:         1022.592 km",
// a caption alone where the window would leave its label empty; the locators are taken in any
// case. Says on err what is wrong with a locator that is not one. Returns the exit status: 0,
// or 1 when a locator was not understood.
int ShowPair(std::string_view locator1, std::string_view locator2, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
