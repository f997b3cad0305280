// The recalculation pass as a table of steps: what Recalculate runs, open to the pass's own
// tests and to the window's test constructor, which put a faulting or counting step in.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/pass.h"

namespace orvalgrid {

// Each step writes at most one label; Recalculate runs the standard table. A step's text is
// written only once the step has finished without a fault.
struct PassState {
  std::array<std::string_view, 2> text;
  Calculation& result;
};

struct PassStep {
  std::optional<Label> label;
  void (*run)(PassState& state, std::string& text);
};

std::span<const PassStep> StandardPassSteps();

Calculation RunPass(std::span<const PassStep> steps, std::string_view locator1,
                    std::string_view locator2, LabelTexts& labels);

// The pass for a window: write(label, text) takes each text the pass wrote, in label order, also
// those written before a fault, which then goes on to the caller.
template <class Write>
void RunPassInto(std::span<const PassStep> steps, std::string_view locator1,
                 std::string_view locator2, Write&& write) {
  LabelTexts texts;
  const auto flush = [&] {
    for (int i = 0; i < kLabelCount; ++i) {
      if (texts[i]) write(static_cast<Label>(i), *texts[i]);
    }
  };
  try {
    RunPass(steps, locator1, locator2, texts);
  } catch (...) {
    flush();
    throw;
  }
  flush();
}

}  // namespace orvalgrid
