/*
 * Turns two locators into label texts and a list of problems, then lays them out as captioned
 * rows. ComputePair refills the caller's PairTexts from scratch and records an Exception from the
 * calculation as a problem message. CaptionedRows only reads that filled object.
 */
#include "calc/pair_texts.h"

#include "calc/grid.h"
#include "calc/problem_text.h"
#include "extended/exceptions.h"

namespace orvalgrid {

void ComputePair(std::string_view locator1, std::string_view locator2, bool longPath, Unit unit,
                 PairTexts& texts) {
  const std::string(&locator)[2] = texts.locators;
  UpperCaseInto(locator1, texts.locators[0]);
  UpperCaseInto(locator2, texts.locators[1]);
  texts.trueCentres = AtTrueCentres(locator[0], locator[1]);
  texts.longPath = {};
  texts.problems.clear();
  // CalculatePair writes straight into labels, and a throw leaves the ones already written;
  // without this reset the others would still show the previous pair's texts.
  texts.labels.fill(std::nullopt);
  texts.calculation.reset();
  try {
    texts.calculation = CalculatePair(locator[0], locator[1], unit, texts.labels);
    if (longPath) texts.longPath = LongPath(*texts.calculation, unit);
  } catch (const Exception& fault) {
    texts.problems.push_back(fault.Message());
  }
  // Runs whether or not the calculation threw, so its message comes first, then at most one
  // problem per locator.
  AppendLocatorProblems(locator[0], locator[1], texts.problems);
  // A pair that gives no results is computed between no centres.
  if (!texts.problems.empty()) texts.trueCentres = false;
}

void AppendLocatorProblems(std::string_view locator1, std::string_view locator2,
                           std::vector<std::string>& problems) {
  std::string upper;  // a locator's length: no allocation
  for (const std::string_view text : {locator1, locator2}) {
    UpperCaseInto(text, upper);
    std::string problem = LocatorProblem(upper);
    if (!problem.empty()) problems.push_back(std::move(problem));
  }
}

std::vector<CaptionedText> CaptionedRows(const PairTexts& texts, bool longPath) {
  std::vector<CaptionedText> rows;
  for (int i = 0; i < kLabelCount; ++i) {
    // A label left unwritten by a fault still gets its row, with empty text.
    rows.push_back({kLabelCaptions[i], texts.labels[i] ? std::string_view(*texts.labels[i]) : ""});
  }
  if (longPath) {
    rows.push_back({kLongPathCaptions[0], texts.longPath.distance});
    rows.push_back({kLongPathCaptions[1], texts.longPath.bearing});
  }
  if (texts.trueCentres) rows.push_back({kTrueCentresCaption, kTrueCentresLine});
  return rows;
}

}  // namespace orvalgrid
