// The annotation of a log: a DISTANCE field for every record whose two stations' positions are
// known, and nothing else changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "adif/scanner.h"
#include "adif/station.h"

namespace orvalgrid::adif {

// The data of DXCC, CQZ, ITUZ and CONT that a record's CALL gives ("230", "14", "28", "EU"), or
// none for a call without a country.
using CountryFields = std::array<std::string, 4>;
inline constexpr std::array<Field, 4> kCountryFields = {Field::kDxcc, Field::kCqz, Field::kItuz,
                                                        Field::kCont};
using CountryOf = std::function<std::optional<CountryFields>(std::string_view call)>;

struct AnnotateOptions {
  bool overwrite = false;         // replace a DISTANCE the record has; else it is kept
  std::optional<Station> myGrid;  // the own station of records that do not give one
  // Where given, each of the four fields a record with a CALL lacks is added from its country
  // (an empty datum, a cty.dat's DXCC, is not written); a field the record has is never changed.
  CountryOf countryOf;
};

// What became of the records.
struct Tally {
  std::uint64_t read = 0;
  std::uint64_t written = 0;           // a DISTANCE inserted, or replaced
  std::uint64_t kept = 0;              // a DISTANCE the record had, left as it was
  std::uint64_t withoutPositions = 0;  // one station's position or both not given
  std::uint64_t unreadable = 0;        // a position or the record not readable; named
  // With countryOf: records given a country's fields, and records whose CALL has no country.
  std::uint64_t countries = 0;
  std::uint64_t withoutCountry = 0;
  Tally& operator+=(const Tally& other);
};

// "12 records read: 9 DISTANCE written, 1 kept, 1 without positions, 1 not readable", and with
// countries "; countries added to 10, 1 call without a country".
std::string SummaryText(const Tally& tally, bool countries = false);

// A line about the record's field at offset: "record 7 (byte 2310): message\n".
std::string RecordMessage(const RecordEntry& record, std::uint64_t offset,
                          const std::string& message);

// How a record is read. Whether it can be: no reading problem and no field read twice (taken as
// an <EOR> missing); else appends a line for each thing wrong to messages.
bool RecordReadable(const RecordEntry& record, std::string& messages);

// The record's own station (its fields, else the one given) and the contacted station, each
// none where the record gives none. False, with a line for each to messages, when a position it
// gives is not one ("record 7 (byte 2310): GRIDSQUARE: 'IN2dp' is not a locator: ...").
using RecordStationPair = std::array<std::optional<Station>, 2>;
bool RecordStations(const RecordEntry& record, const std::optional<Station>& myGrid,
                    RecordStationPair& stations, std::string& messages);

// "<DISTANCE:8>1022.592": kilometres with the tool's QRB digits, in plain notation with "." for
// a decimal point, whatever the user's locale.
//
// Two six-character locators give exactly the window's QRB; every other pair the distance
// between the true centres of the cells, or the coordinates given (see TrueCalculation). The
// short path, or the long path where ANT_PATH is L; G (grey line) and O (other) name how the
// signal went, not another great circle, and get the short path as a record without ANT_PATH
// does.
std::string DistanceSpecifier(const Station& own, const Station& contacted, bool longPath);

// Appends the chunk's bytes to out with the records' DISTANCE specifiers inserted before their
// <EOR> (or, with overwrite, put in place of the one they had), then the country's fields, and a
// line of messages for each
// record that is not readable or names a position that is not one ("record 7 (byte 2310):
// GRIDSQUARE: 'IN2dp' is not a locator: ..."); counts the records into tally. Any other failure
// (memory running out) is thrown as a std::runtime_error that names the record.
void AnnotateChunk(const Chunk& chunk, const AnnotateOptions& options, std::string& out,
                   std::string& messages, Tally& tally);

}  // namespace orvalgrid::adif
