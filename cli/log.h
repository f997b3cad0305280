// The station log: an ADIF file annotated with the DISTANCE of every QSO whose two positions it
// gives (see adif/annotate.h).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "adif/station.h"

namespace orvalgrid {

struct LogOptions {
  std::optional<std::string> myGrid;  // the own station where a record gives none
  bool overwrite = false;
  std::optional<std::string> output;  // a file to write, else standard output
  std::optional<std::string> input;   // a file to read, else standard input
  bool countries = false;             // --countries: DXCC, CQZ, ITUZ and CONT added
  std::optional<std::string> countryFile;
};

// The own station --my-grid gives for records without one: none, or what is wrong with it.
std::variant<std::optional<adif::Station>, std::string> MyGridStation(const LogOptions& options);

// Reads the log and writes it annotated, the messages about records that cannot be read and a
// summary on err ("orvalgrid-qrb: 12 records read: 9 DISTANCE written, 1 kept, 1 without
// positions, 1 not readable"), with --countries what the country file gave. An output file is
// replaced only once it is complete. Returns the exit status: 0, 1 when a record could not be read
// or reading or writing failed, 2 for a
// --my-grid that is not a locator.
int AnnotateLog(const LogOptions& options, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
