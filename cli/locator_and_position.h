// Coordinates to a locator, and a locator to its centre: in argument and in batch form.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/batch.h"

namespace orvalgrid {

// The locator of the given length (2, 4, 6, 8, 10 or 12) of the cell that holds the point, by exact
// comparison (see calc/grid.h). Writes it to out on a line, or says on err what is wrong with a
// coordinate; returns 0, or 1 for a coordinate not understood.
int ShowLocator(std::string_view latitude, std::string_view longitude, int length, std::FILE* out,
                std::FILE* err);

// Batch lines "LATITUDE LONGITUDE": both echoed, and the locator.
std::unique_ptr<LineHandler> LocatorLines(int length);

// The true centre of a locator of 2 to 12 characters, in decimal degrees rounded to six
// decimals ("Centre:      52.020833 18.958333"); for six characters also the centre that the
// window computes with its short decimals ("Window:      52.020800 18.958290").
int ShowPosition(std::string_view locator, std::FILE* out, std::FILE* err);

// Batch lines "LOCATOR": the locator echoed, the centre's latitude and longitude, and for six
// characters the window's.
std::unique_ptr<LineHandler> PositionLines();

}  // namespace orvalgrid
