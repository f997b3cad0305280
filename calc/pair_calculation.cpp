/*
 * Routes a pair of locators to the true-centre computation or to the six-character pass.
 */
#include "calc/pair_calculation.h"

#include "calc/grid.h"
#include "calc/true_path.h"

namespace orvalgrid {

Calculation CalculatePair(std::string_view locator1, std::string_view locator2, Unit unit,
                          LabelTexts& labels) {
  if (AtTrueCentres(locator1, locator2)) {
    const Calculation calculation = TrueCalculation({CentreOf(locator1), CentreOf(locator2)});
    // Assigned only once both calls have succeeded, so a fault on this route leaves labels
    // untouched.
    labels = LabelsOf(calculation, unit);
    return calculation;
  }
  const Calculation calculation = Recalculate(locator1, locator2, labels);
  // The pass writes kilometres; another unit rewrites the labels from the same calculation.
  if (unit != Unit::kKilometres) labels = LabelsOf(calculation, unit);
  return calculation;
}

}  // namespace orvalgrid
