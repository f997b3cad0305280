/*
 * Places a record's contacted or own station from the fields it holds, or says which field is at
 * fault. ContactedStation and OwnStation each hand StationFrom a table of fields; it takes the
 * first source present (grid, VUCC_GRIDS, then coordinates) and calls that source's reader. The
 * reader's outcome is final: a bad grid gives a StationProblem even when good coordinates stand
 * beside it.
 */
#include "adif/station.h"

#include <vector>

#include "adif/location.h"
#include "calc/grid.h"
#include "calc/locator.h"
#include "calc/problem_text.h"

namespace orvalgrid::adif {
namespace {

// The fields a station is read from, by its kind.
struct StationFields {
  Field grid;
  Field gridExt;
  // None for the own station, so StationFrom skips that source there.
  std::optional<Field> vucc;
  Field lat;
  Field lon;
};

constexpr StationFields kContacted = {Field::kGridsquare, Field::kGridsquareExt, Field::kVuccGrids,
                                      Field::kLat, Field::kLon};
constexpr StationFields kOwn = {Field::kMyGridsquare, Field::kMyGridsquareExt, std::nullopt,
                                Field::kMyLat, Field::kMyLon};

// Only the length of a grid that an extension goes with.
constexpr std::size_t kExtendedGridLength = 8;

// "GRIDSQUARE: message".
StationProblem Problem(Field field, const std::string& message) {
  return {field, std::string(FieldName(field)) + ": " + message};
}

// StationOfLocator's message already begins with the field's name, so it does not go through
// Problem, which would add the name again.
StationOrProblem FromLocator(std::string_view locator, Field field) {
  auto station = StationOfLocator(locator, FieldName(field));
  if (auto* problem = std::get_if<std::string>(&station)) return StationProblem{field, *problem};
  return std::get<Station>(std::move(station));
}

StationOrProblem FromGrid(const RecordFields& fields, const StationFields& f) {
  const std::string& grid = fields[f.grid].text;
  if (!fields.Given(f.gridExt)) return FromLocator(grid, f.grid);
  // Checked before joining: six characters and an extension of two would make eight, which could
  // pass for a locator of the wrong form.
  if (grid.size() != kExtendedGridLength) {
    return Problem(f.gridExt, "goes with a " + std::string(FieldName(f.grid)) + " of " +
                                  std::to_string(kExtendedGridLength) + " characters, not " +
                                  Quoted(grid));
  }
  return FromLocator(grid + fields[f.gridExt].text, f.gridExt);
}

StationOrProblem FromVucc(std::string_view text) {
  const auto read = VuccLocators(text);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    return Problem(Field::kVuccGrids, *problem);
  }
  // The point lies on a shared edge or corner, which no single locator names, so the locator stays
  // empty.
  return Station{std::get<VuccBlock>(read).centre, {}};
}

StationOrProblem FromLocation(const RecordFields& fields, const StationFields& f) {
  if (!fields.Given(f.lat) || !fields.Given(f.lon)) {
    // StationFrom calls this with at least one of the two present, so here exactly one is.
    const Field given = fields.Given(f.lat) ? f.lat : f.lon;
    const Field missing = given == f.lat ? f.lon : f.lat;
    return Problem(given, "given without " + std::string(FieldName(missing)));
  }
  const auto lat = ParseLocation(fields[f.lat].text, Axis::kLatitude);
  if (const auto* problem = std::get_if<std::string>(&lat)) return Problem(f.lat, *problem);
  const auto lon = ParseLocation(fields[f.lon].text, Axis::kLongitude);
  if (const auto* problem = std::get_if<std::string>(&lon)) return Problem(f.lon, *problem);
  return Station{{std::get<ExactDegrees>(lat), std::get<ExactDegrees>(lon)}, {}};
}

StationOrProblem StationFrom(const RecordFields& fields, const StationFields& f) {
  if (fields.Given(f.grid)) return FromGrid(fields, f);
  if (f.vucc && fields.Given(*f.vucc)) return FromVucc(fields[*f.vucc].text);
  if (fields.Given(f.lat) || fields.Given(f.lon)) return FromLocation(fields, f);
  return Absent{};
}

}  // namespace

std::variant<Station, std::string> StationOfLocator(std::string_view locator,
                                                    std::string_view source) {
  const std::string problem = LocatorProblem(locator);
  if (!problem.empty()) return std::string(source) + ": " + problem;
  // CentreOf's result is dereferenced unchecked; this relies on LocatorProblem having found
  // nothing above.
  Station station{*CentreOf(locator), {}};
  UpperCaseInto(locator, station.locator);
  return station;
}

// The block's locators are views into text, so they must not outlive its characters.
std::variant<VuccBlock, std::string> VuccLocators(std::string_view text) {
  if (text.size() > kMaxValueBytes) return Quoted(text) + " is too long";
  VuccBlock block;
  std::size_t start = 0;
  // Takes the piece before each comma; the last is added after the loop. "FN43,FN44" has its comma
  // at 4, giving [0, 4) and then the rest from 5. Empty pieces are kept, for LocatorProblem to
  // judge.
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    block.locators.push_back(Trimmed(text.substr(start, comma - start)));
  }
  block.locators.push_back(Trimmed(text.substr(start)));
  for (const std::string_view locator : block.locators) {
    const std::string problem = LocatorProblem(locator);
    if (!problem.empty()) return problem;
  }
  const std::optional<GridCentre> middle = CentreOfBlock(block.locators);
  if (!middle) return Quoted(text) + " is not two or four adjacent locators of one length";
  block.centre = *middle;
  return block;
}

StationOrProblem ContactedStation(const RecordFields& fields) {
  return StationFrom(fields, kContacted);
}

StationOrProblem OwnStation(const RecordFields& fields, const std::optional<Station>& given) {
  StationOrProblem station = StationFrom(fields, kOwn);
  // The given station stands in only for absent fields; a problem in the record's own fields is
  // still reported.
  if (std::holds_alternative<Absent>(station) && given) return *given;
  return station;
}

}  // namespace orvalgrid::adif
