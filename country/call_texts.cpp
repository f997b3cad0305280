/*
 * Turns a country lookup's answer into what is shown of it. CountryPair computes the path from a
 * locator's centre to the answer's place, and CallRows puts the answer and, if given, that path
 * into captioned rows, in the order they are shown.
 */
#include "country/call_texts.h"

#include "calc/grid.h"
#include "calc/long_path.h"
#include "calc/true_path.h"

namespace orvalgrid::country {
namespace {

// "+1" as "UTC+1", "0" as "UTC".
std::string LocalTimeText(const std::string& offset) {
  return offset == "0" ? "UTC" : "UTC" + offset;
}

std::string PlaceWord(const Answer& answer) {
  return answer.placeOverridden ? "its zone's place" : "the country's place";
}

}  // namespace

// The second locator stays empty, as the far end is a place and not a locator. The long path is
// filled in only when asked for.
PairTexts CountryPair(std::string_view locator, const Answer& answer, Unit unit, bool longPath) {
  PairTexts pair;
  UpperCaseInto(locator, pair.locators[0]);
  pair.calculation = TrueCalculation({CentreOf(locator), PlaceOf(answer.values)});
  pair.labels = LabelsOf(*pair.calculation, unit);
  if (longPath) pair.longPath = LongPath(*pair.calculation, unit);
  return pair;
}

// The answer's entity must not be null. The longPath given here should match the one given to
// CountryPair, or the long path's rows show texts that were not computed.
std::vector<CallRow> CallRows(const Answer& answer, const PairTexts* path, bool longPath) {
  const Values& v = answer.values;
  std::vector<CallRow> rows = {
      {"Call", answer.call},
      {"Country", answer.entity->name},
      {"DXCC", answer.entity->dxcc ? std::to_string(*answer.entity->dxcc) : ""},
      {"Continent", v.continent},
      {"CQ zone", std::to_string(v.cqZone)},
      {"ITU zone", std::to_string(v.ituZone)},
      {"Position", v.latitude + ", " + v.longitude + " (" + PlaceWord(answer) + ")"},
      {"Local time", LocalTimeText(v.utcOffset)},
  };
  if (path == nullptr) return rows;
  rows.push_back({kLabelCaptions[kDistance], path->labels[kDistance].value_or("")});
  rows.push_back({kLabelCaptions[kBearing], path->labels[kBearing].value_or("")});
  if (longPath) {
    rows.push_back({kLongPathCaptions[0], path->longPath.distance});
    rows.push_back({kLongPathCaptions[1], path->longPath.bearing});
  }
  // The same words as in the Position row, so both name an overridden place alike.
  rows.push_back({"Path", "from the true centre of " + path->locators[0] + " to " +
                              PlaceWord(answer) + ", not the station's"});
  return rows;
}

}  // namespace orvalgrid::country
