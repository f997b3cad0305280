#include "calc/pair_texts.h"

#include "calc/pair_calculation.h"
#include "calc/problem_text.h"
#include "extended/exceptions.h"

namespace orvalgrid {

void ComputePair(const std::string (&locator)[2], bool longPath, Unit unit, PairTexts& texts) {
  texts.trueCentres = AtTrueCentres(locator[0], locator[1]);
  texts.longPath = {};
  texts.problems.clear();
  texts.labels.fill(std::nullopt);
  try {
    const Calculation calculation = CalculatePair(locator[0], locator[1], unit, texts.labels);
    if (longPath) texts.longPath = LongPath(calculation, unit);
  } catch (const Exception& fault) {
    texts.problems.push_back(fault.Message());
  }
  for (const std::string& text : locator) {
    std::string problem = LocatorProblem(text);
    if (!problem.empty()) texts.problems.push_back(std::move(problem));
  }
}

}  // namespace orvalgrid
