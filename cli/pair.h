// Pairs of locators: the window's six results, and the long path on request.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/batch.h"

namespace orvalgrid {

// Writes the captions and texts of the pair's six results to out, "QRB:         1022.592 km",
// a caption alone where the window would leave its label empty, then with longPath the long
// path's distance and bearing ("QRB LP:", "Bearing LP:"); the locators are taken in any case.
// Says on err what is wrong with a locator that is not one. Returns the exit status: 0, or 1
// when a locator was not understood.
int ShowPair(std::string_view locator1, std::string_view locator2, bool longPath, std::FILE* out,
             std::FILE* err);

// Batch lines "LOC1 LOC2" (white space or commas between them, any case): LOC1, LOC2
// (upper-cased) and the six texts, and with longPath the long path's two.
std::unique_ptr<LineHandler> PairLines(bool longPath);

}  // namespace orvalgrid
