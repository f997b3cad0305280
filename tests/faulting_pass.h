// The recalculation pass with a distance step that faults (the square root of -1) on every run:
// the window's fault reports without a locator pair that makes one.
#pragma once

#include <string>
#include <vector>

#include "calc/pass_steps.h"
#include "extended/extended.h"

namespace orvalgrid::testing {

inline std::vector<PassStep> PassFaultingAtDistance() {
  std::vector<PassStep> steps(StandardPassSteps().begin(), StandardPassSteps().end());
  for (PassStep& step : steps) {
    if (step.label != kDistance) continue;
    step.run = [](PassState&, std::string& text) {
      text = "never shown";
      Sqrt(FromInt(-1));
    };
  }
  return steps;
}

}  // namespace orvalgrid::testing
