// A pair of locators of any length as the tool computes it: two of six characters as the window
// does, any other pair between the true centres of its cells.
#pragma once

#include <string_view>

#include "calc/locator.h"
#include "calc/pass.h"
#include "calc/units.h"

namespace orvalgrid {

// Whether the pair is computed between the true centres of its cells: unless both texts have
// six characters.
inline bool AtTrueCentres(std::string_view locator1, std::string_view locator2) {
  return locator1.size() != kLocatorLength || locator2.size() != kLocatorLength;
}

// Computes the pair (upper case) and writes every label in the unit. A fault throws, and labels
// holds the texts written before it.
Calculation CalculatePair(std::string_view locator1, std::string_view locator2, Unit unit,
                          LabelTexts& labels);

}  // namespace orvalgrid
