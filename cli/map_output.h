// The great-circle map as an SVG file: of a pair of locators, or of a log's contacts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adif/scanner.h"
#include "adif/station.h"
#include "calc/units.h"
#include "cli/log.h"
#include "map/draw_map.h"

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

// What a log's map came to: its content (none without an own station), the summary's lines, and
// whether every record could be read.
struct LogPicture {
  std::optional<MapContent> content;
  std::vector<std::string> summary;
  bool allRead = true;
};
// Reads the log from input into its map, centred on own where given, the messages about its
// records to err as they are met.
using DrawLog = std::function<LogPicture(adif::ByteSource& input,
                                         const std::optional<adif::Station>& own, std::FILE* err)>;

// A log's map as WriteLogMap writes it, drawn by draw: the own station, the files and the summary
// handled alike for every kind of log map. prepare, where given, runs once the options are known
// to be right and before the log is opened; false (it said why) ends with status 1.
int WriteMapOfLog(const LogOptions& log, const MapOptions& options, std::FILE* out, std::FILE* err,
                  const DrawLog& draw, const std::function<bool()>& prepare = {});

}  // namespace orvalgrid
