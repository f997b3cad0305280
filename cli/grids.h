// The grid squares of a station log, per band (see grids/worked_grids.h): counted, listed, or
// drawn on the map.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/log.h"
#include "cli/map_output.h"
#include "grids/worked_grids.h"

namespace orvalgrid {

struct GridsOptions {
  grids::CountOptions count;
  bool list = false;                // a line per square, not per band
  std::optional<std::size_t> band;  // only this band's
};

// Reads the log (log.input, else standard input) and writes a TAB-separated line per band, or per
// square with list, on out; the records that cannot be read and the summary on err. Returns the
// exit status: 0, or 1 when a record could not be read or the log could not be.
int CountGrids(const LogOptions& log, const GridsOptions& options, std::FILE* out, std::FILE* err);

// The same log's squares drawn on the map, centred on --my-grid, else the first record's own
// station; the summary on err. Returns the exit status as WriteLogMap does.
int WriteGridMap(const LogOptions& log, const GridsOptions& options, const MapOptions& map,
                 std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
