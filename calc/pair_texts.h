// The texts of a pair of locators as the tool shows them: the six results in a unit, the long
// path, whether the pair is computed between true centres, and what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/long_path.h"
#include "calc/pair_calculation.h"
#include "calc/pass.h"
#include "calc/units.h"

namespace orvalgrid {

// The captions of the long path's two texts, and how a pair between true centres is marked.
inline constexpr std::string_view kLongPathCaptions[2] = {"QRB LP", "Bearing LP"};
inline constexpr std::string_view kTrueCentresCaption = "Centres";
inline constexpr std::string_view kTrueCentresLine = "true centres of the cells";

struct PairTexts {
  std::string locators[2];  // the pair as computed: upper case
  // What the texts were written from, for every other writer (the antenna's bearing); none where
  // a fault stopped the computation.
  std::optional<Calculation> calculation;
  LabelTexts labels;
  LongPathTexts longPath;
  bool trueCentres = false;           // computed between the true centres of the cells (a pair
                                      // with results)
  std::vector<std::string> problems;  // a fault's message, then each locator's problem
};

// Computes the pair, the texts as typed taken in upper case: two six-character texts as the
// window does, any other pair of 2 to 12 characters between true centres, with the long path
// when asked for. A fault keeps the texts written before it.
void ComputePair(std::string_view locator1, std::string_view locator2, bool longPath, Unit unit,
                 PairTexts& texts);

// Appends what is wrong with each locator, the texts as typed taken in upper case.
void AppendLocatorProblems(std::string_view locator1, std::string_view locator2,
                           std::vector<std::string>& problems);

// A result's caption and text.
struct CaptionedText {
  std::string_view caption;
  std::string_view text;
};

// The pair's lines as the tool shows them: the six results, the long path's two when asked for,
// and the mark of a pair between true centres. They point into texts.
std::vector<CaptionedText> CaptionedRows(const PairTexts& texts, bool longPath);

}  // namespace orvalgrid
