/*
 * Turns scanned records into annotated bytes by copying a chunk and splicing specifiers in at the
 * offsets that the scanner noted. AnnotateChunk drives it: for each record it asks NewDistance for
 * a DISTANCE and, where a country lookup is given, CountrySpecifiers for the country's fields.
 * NewDistance first checks that the record reads whole, then reads both stations, then calculates,
 * and a failing step ends it with a count and no specifier. Messages and tally are passed by
 * reference through these steps and only added to.
 */
#include "adif/annotate.h"

#include <array>
#include <stdexcept>

#include "adif/write_field.h"
#include "calc/distance.h"
#include "calc/long_path.h"
#include "calc/pair_calculation.h"
#include "calc/pass.h"
#include "calc/true_path.h"
#include "extended/exceptions.h"
#include "extended/fault.h"
#include "numtext/format.h"

namespace orvalgrid::adif {
namespace {

// IsName ignores case, so "l" asks for the long path too; a missing or empty ANT_PATH, or another
// value, gives the short one.
bool LongPathAsked(const RecordFields& fields) {
  const FieldValue& path = fields[Field::kAntPath];
  return path.present && IsName(path.text, "L");
}

// "record 7 (byte 2310): ".
std::string Where(const RecordEntry& record, std::uint64_t offset) {
  return "record " + std::to_string(record.number) + " (byte " + std::to_string(offset) + "): ";
}

}  // namespace

std::string RecordMessage(const RecordEntry& record, std::uint64_t offset,
                          const std::string& message) {
  return Where(record, offset) + message + "\n";
}

// The scanner's problems are already whole lines that name the record, so they only need a
// newline. They are told first, and a repeated field is looked for only in a record without them.
bool RecordReadable(const RecordEntry& record, std::string& messages) {
  for (const std::string& problem : record.problems) messages += problem + "\n";
  if (!record.problems.empty()) return false;
  // Only the fields before CALL are checked, so a record with two BAND or two CALL fields still
  // gets its DISTANCE.
  for (std::size_t i = 0; i < kFirstCountryField; ++i) {
    const FieldValue& value = record.fields.values[i];
    if (!value.repeated) continue;
    messages += RecordMessage(record, value.offset,
                              std::string(kFieldNames[i]) + " twice: is an <EOR> missing?");
    // One repeated field is enough to show that two records ran together, so the rest are not
    // listed.
    return false;
  }
  return true;
}

bool RecordStations(const RecordEntry& record, const std::optional<Station>& myGrid,
                    RecordStationPair& stations, std::string& messages) {
  // Both stations are read before either is judged, so a record with two bad positions gets a line
  // for each.
  const std::array<StationOrProblem, 2> read = {OwnStation(record.fields, myGrid),
                                                ContactedStation(record.fields)};
  bool readable = true;
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Cleared first, so a station that is not given or not readable stays none, whatever the
    // caller's array held before.
    stations[i].reset();
    if (const auto* problem = std::get_if<StationProblem>(&read[i])) {
      messages += RecordMessage(record, record.fields[problem->field].offset, problem->message);
      readable = false;
    } else if (const auto* station = std::get_if<Station>(&read[i])) {
      stations[i] = *station;
    }
  }
  return readable;
}

namespace {

// The specifier a record gets, or none; counts it and says what is wrong with it.
std::optional<std::string> NewDistance(const RecordEntry& record, const AnnotateOptions& options,
                                       std::string& messages, Tally& tally) {
  // Each record that returns from here has raised read and exactly one of written, kept,
  // withoutPositions and unreadable, so those four add up to read. A new way out must keep that.
  ++tally.read;
  const bool hasDistance = record.fields[Field::kDistance].present;
  RecordStationPair stations;
  if (!RecordReadable(record, messages)) {
    ++tally.unreadable;
    return std::nullopt;
  }
  // Comes before the positions are read: a DISTANCE that is to be kept needs none, so a bad
  // locator in such a record is neither reported nor counted.
  if (hasDistance && !options.overwrite) {
    ++tally.kept;
    return std::nullopt;
  }
  if (!RecordStations(record, options.myGrid, stations, messages)) {
    ++tally.unreadable;
    return std::nullopt;
  }
  // With overwrite, a DISTANCE can still lack a known place in this chunk: its specifier went out
  // with an earlier chunk of a long record, or its data was too long to be held whole. It then
  // stays and counts as kept, as does one whose stations are not both known.
  if (!stations[0] || !stations[1] || (hasDistance && record.distanceBegin == kNowhere)) {
    ++(hasDistance ? tally.kept : tally.withoutPositions);
    return std::nullopt;
  }
  try {
    std::string specifier =
        DistanceSpecifier(*stations[0], *stations[1], LongPathAsked(record.fields));
    ++tally.written;
    return specifier;
  } catch (const Exception& fault) {
    // A calculation that fails costs only this record its DISTANCE. The message points at the
    // record's start, as no single field is to blame.
    messages += RecordMessage(record, record.offset, fault.Message());
    ++tally.unreadable;
    return std::nullopt;
  }
}

// The country's fields a readable record with a CALL lacks, as specifiers; counts the record.
std::string CountrySpecifiers(const RecordEntry& record, const CountryOf& countryOf, Tally& tally) {
  const FieldValue& call = record.fields[Field::kCall];
  // The fields go in before <EOR>, so a record without one has no place for them; of two CALLs,
  // neither is chosen.
  if (!call.present || call.repeated || !record.problems.empty() || record.eor == kNowhere) {
    return {};
  }
  const std::optional<CountryFields> fields = countryOf(call.text);
  if (!fields) {
    ++tally.withoutCountry;
    return {};
  }
  std::string specifiers;
  for (std::size_t i = 0; i < kCountryFields.size(); ++i) {
    // Present is enough to leave a field alone, even with empty data: a record with <CQZ:0> gets
    // no second CQZ.
    if (record.fields[kCountryFields[i]].present || (*fields)[i].empty()) continue;
    AppendSpecifier(specifiers, FieldName(kCountryFields[i]), (*fields)[i]);
  }
  // A record that already has all its country's fields raises neither countries nor
  // withoutCountry.
  if (!specifiers.empty()) ++tally.countries;
  return specifiers;
}

// The kilometres between the stations, the short or the long path.
Extended DistanceKm(const Station& own, const Station& contacted, bool longPath) {
  // The long path is derived from the short one, so both rest on the same choice of calculation.
  const Extended km = AtTrueCentres(own.locator, contacted.locator)
                          ? TrueDistanceKm(own.position, contacted.position)
                          : PassDistanceKm(own.locator, contacted.locator);
  if (!longPath) return km;
  const FpuScope fpu;
  const Extended longKm = LongPathKm(km);
  RaisePendingFault();
  return longKm;
}

}  // namespace

// Adds up the tallies of separately annotated chunks; a counter left out here would be lost from
// the log's total.
Tally& Tally::operator+=(const Tally& other) {
  read += other.read;
  written += other.written;
  kept += other.kept;
  withoutPositions += other.withoutPositions;
  unreadable += other.unreadable;
  countries += other.countries;
  withoutCountry += other.withoutCountry;
  return *this;
}

std::string SummaryText(const Tally& tally, bool countries) {
  std::string text = std::to_string(tally.read) + (tally.read == 1 ? " record" : " records") +
                     " read: " + std::to_string(tally.written) + " DISTANCE written, " +
                     std::to_string(tally.kept) + " kept, " +
                     std::to_string(tally.withoutPositions) + " without positions, " +
                     std::to_string(tally.unreadable) + " not readable";
  if (countries) {
    text += "; countries added to " + std::to_string(tally.countries) + ", " +
            std::to_string(tally.withoutCountry) +
            (tally.withoutCountry == 1 ? " call without a country" : " calls without a country");
  }
  return text;
}

std::string DistanceSpecifier(const Station& own, const Station& contacted, bool longPath) {
  const Extended km = DistanceKm(own, contacted, longPath);
  const FpuScope fpu;
  // ADIF's Number has no exponent, and a full stop whatever the locale.
  const std::string number = FormatPlain(km, kDistanceDigits, '.');
  RaisePendingFault();
  std::string specifier;
  AppendSpecifier(specifier, "DISTANCE", number);
  return specifier;
}

void AnnotateChunk(const Chunk& chunk, const AnnotateOptions& options, std::string& out,
                   std::string& messages, Tally& tally) {
  const std::string_view bytes = chunk.bytes;
  std::size_t copied = 0;
  // Copies the bytes not yet copied up to at, adds the specifiers, and goes on from resume: at
  // itself to insert, past the old specifier to replace. Offsets must not go backwards, or at -
  // copied would wrap around. For "<DISTANCE:3>500<EOR>" a replacement is insert(0, ..., 15), and
  // the country's fields then follow at 15, before <EOR>.
  const auto insert = [&](std::size_t at, std::string_view specifiers, std::size_t resume) {
    out.append(bytes.substr(copied, at - copied));
    out += specifiers;
    copied = resume;
  };
  for (const RecordEntry& record : chunk.records) {
    std::optional<std::string> specifier;
    std::string countries;
    try {
      specifier = NewDistance(record, options, messages, tally);
      if (options.countryOf) countries = CountrySpecifiers(record, options.countryOf, tally);
    } catch (const std::exception& e) {  // such as memory running out: the output stops here
      throw std::runtime_error(Where(record, record.offset) + e.what());
    }
    const bool replace = specifier && record.fields[Field::kDistance].present;
    if (replace) {
      insert(record.distanceBegin, *specifier, record.distanceEnd);
    } else if (specifier) {
      // Without an old DISTANCE to replace, both go in at <EOR> in one insertion, DISTANCE first.
      countries.insert(0, *specifier);
    }
    if (!countries.empty()) insert(record.eor, countries, record.eor);
  }
  // What follows the last insertion, such as text after the last record; a chunk without
  // insertions is copied whole here.
  out.append(bytes.substr(copied));
}

}  // namespace orvalgrid::adif
