/*
 * Builds the map content for two places: a pair of locators, or a locator and a country's place.
 * Both ways upper-case the locators, compute distance and bearing, fill an array of up to two
 * marks and hand it to one helper, which picks the centre and writes the texts. A mark's index is
 * its role: 0 is where the path starts, 1 its far end. A computation that throws an Exception
 * costs the distance and bearing, but content is still returned.
 */
#include "map/pair_map.h"

#include <array>
#include <string>
#include <string_view>

#include "almanac/path_almanac.h"
#include "almanac/utc_time.h"
#include "calc/grid.h"
#include "calc/pair_calculation.h"
#include "calc/pair_texts.h"
#include "calc/true_path.h"
#include "extended/exceptions.h"

namespace orvalgrid {

namespace {

// The content of the two stations' marks (either may be none) and the texts computed between
// them; how the pair was computed, where it is not the window's way, ends its caption's line.
MapContent ContentOfMarks(const std::array<std::optional<MapMark>, 2>& marks,
                          const LabelTexts& labels, std::string_view computed, Unit unit,
                          std::optional<std::int64_t> nightAt) {
  MapContent content;
  content.unit = unit;
  content.nightAt = nightAt;
  // The second mark moves to the centre when the first is none, and then no target is set. So a
  // target implies a centre, which the code below relies on when it reads the centre unchecked.
  content.centre = marks[0] ? marks[0] : marks[1];
  if (marks[0]) content.target = marks[1];
  const std::string distance = labels[kDistance].value_or("");
  const std::string bearing = labels[kBearing].value_or("");
  std::string pair;
  // Without a distance the line falls back to the centre's label alone, even when there is a
  // target.
  if (content.target && !distance.empty()) {
    pair = content.centre->label + " to " + content.target->label + ": QRB " + distance +
           ", bearing " + bearing;
    if (!computed.empty()) {
      pair += " ";
      pair += computed;
    }
  } else if (content.centre) {
    pair = content.centre->label;
  }
  const std::string night = nightAt ? "night at " + UtcText(*nightAt) : "";
  // The second line is kept even when empty, so the caption has at least two lines and the sun's
  // lines start at the third.
  content.caption = {pair, night.empty() ? night : "Grey line: " + night};
  if (content.target && nightAt) {
    for (std::string& line :
         almanac::MapSunLines({content.centre->position, content.target->position},
                              {content.centre->label, content.target->label}, *nightAt)) {
      content.caption.push_back(std::move(line));
    }
  }
  content.title = content.target ? "Great-circle map from " + content.centre->label + " to " +
                                       content.target->label
                  : content.centre ? "Great-circle map centred on " + content.centre->label
                                   : "Great-circle map";
  content.description = "Azimuthal equidistant map of the whole earth";
  if (content.centre) content.description += ", centred on " + content.centre->label;
  if (!pair.empty() && content.target) content.description += ". " + pair;
  if (nightAt) content.description += ". Shaded: the " + night;
  content.description += ".";
  return content;
}

}  // namespace

MapContent PairMapContent(std::string_view locator1, std::string_view locator2, Unit unit,
                          std::optional<std::int64_t> nightAt) {
  std::array<std::string, 2> locators;
  UpperCaseInto(locator1, locators[0]);
  UpperCaseInto(locator2, locators[1]);
  LabelTexts labels;
  Calculation calculation;
  try {
    calculation = CalculatePair(locators[0], locators[1], unit, labels);
  } catch (const Exception&) {
    // The fault may come after some labels are written; clearing them all keeps half a result out
    // of the caption.
    labels.fill(std::nullopt);
  }
  std::array<std::optional<MapMark>, 2> marks;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<GridCentre> centre = CentreOf(locators[i]);
    // Each locator is judged on its own: with one valid and the other not, the valid one still
    // gets its mark and becomes the centre.
    if (calculation.valid[i] && centre) {
      marks[i] = MapMark{ToLatLon(*centre), locators[i]};
    }
  }
  const std::string computed =
      AtTrueCentres(locators[0], locators[1]) ? "between the " + std::string(kTrueCentresLine) : "";
  return ContentOfMarks(marks, labels, computed, unit, nightAt);
}

MapContent PlaceMapContent(std::string_view locator, const GridCentre& place,
                           std::string_view placeLabel, Unit unit,
                           std::optional<std::int64_t> nightAt) {
  std::string upper;
  UpperCaseInto(locator, upper);
  const std::optional<GridCentre> centre = CentreOf(upper);
  LabelTexts labels;
  std::array<std::optional<MapMark>, 2> marks;
  // The place gets its mark whatever the locator is, so a text that is no locator gives a map
  // centred on the place, without a path.
  marks[1] = MapMark{ToLatLon(place), std::string(placeLabel)};
  if (centre) {
    marks[0] = MapMark{ToLatLon(*centre), upper};
    try {
      labels = LabelsOf(TrueCalculation({*centre, place}), unit);
    } catch (const Exception&) {
      labels.fill(std::nullopt);
    }
  }
  return ContentOfMarks(marks, labels, "to the country's place", unit, nightAt);
}

}  // namespace orvalgrid
