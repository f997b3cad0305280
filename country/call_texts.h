// A call's answer as the tool and the page show it: its captioned rows, and the path from a
// locator's true centre to the country's place, computed as the tool computes a pair between
// true positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/pair_texts.h"
#include "calc/units.h"
#include "country/lookup.h"

namespace orvalgrid::country {

// The path from the locator's true centre (upper-cased in locators[0]; the second is none) to the
// answer's place: its six texts in the unit, with longPath the long path's. A fault throws, as
// the tool's computations do.
PairTexts CountryPair(std::string_view locator, const Answer& answer, Unit unit, bool longPath);

struct CallRow {
  std::string_view caption;
  std::string text;
};

// "Call", "Country", "DXCC", "Continent", "CQ zone", "ITU zone", "Position" ("51.00, 10.00 (the
// country's place)"), "Local time" ("UTC+1"); with a path its "QRB" and "Bearing", with longPath
// the long path's, and "Path", which says the place is the country's, not the station's.
std::vector<CallRow> CallRows(const Answer& answer, const PairTexts* path, bool longPath);

}  // namespace orvalgrid::country
