// The great-circle map as an SVG file: of a pair of locators, or of a log's contacts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "calc/units.h"
#include "cli/log.h"

namespace orvalgrid {

struct MapOptions {
  Unit unit = Unit::kKilometres;      // of the distance rings and the QRB
  int width = 800;                    // pixels; the height follows from it
  std::int64_t nightAt = 0;           // the time whose night a pair's map shades (UTC seconds)
  std::optional<std::string> output;  // a file to write, else standard output
};

// The pair's map: centred on locator 1, the paths to locator 2 and its QRB and bearing. Says on
// err what is wrong with a locator that is not one, and then writes nothing. Returns the exit
// status: 0, or 1 when a locator was not understood or the file could not be written.
int WritePairMap(std::string_view locator1, std::string_view locator2, const MapOptions& options,
                 std::FILE* out, std::FILE* err);

// A log's map: centred on the own station (--my-grid, else the first record's), each contacted
// station a dot. The records that cannot be read are named on err, with a summary ("12 records
// read: 10 drawn, 1 without positions, 1 not readable"). Returns the exit status: 0, 1 when a
// record could not be read, no own station was found or a file could not be read or written, 2
// for a --my-grid that is not a locator.
int WriteLogMap(const LogOptions& log, const MapOptions& options, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
