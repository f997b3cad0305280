// The texts of a pair of locators as the tool shows them: the six results in a unit, the long
// path, whether the pair is computed between true centres, and what is wrong with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/long_path.h"
#include "calc/pass.h"
#include "calc/units.h"

namespace orvalgrid {

// The captions of the long path's two texts, and how a pair between true centres is marked.
inline constexpr std::string_view kLongPathCaptions[2] = {"QRB LP", "Bearing LP"};
inline constexpr std::string_view kTrueCentresCaption = "Centres";
inline constexpr std::string_view kTrueCentresLine = "true centres of the cells";

struct PairTexts {
  LabelTexts labels;
  LongPathTexts longPath;
  bool trueCentres = false;           // computed between the true centres of the cells
  std::vector<std::string> problems;  // a fault's message, then each locator's problem
};

// Computes the pair (upper case): two six-character texts as the window does, any other pair of
// 2 to 12 characters between true centres, with the long path when asked for. A fault keeps the
// texts written before it.
void ComputePair(const std::string (&locator)[2], bool longPath, Unit unit, PairTexts& texts);

}  // namespace orvalgrid
