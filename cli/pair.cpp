#include "cli/pair.h"

#include <string>

#include "calc/pass.h"
#include "cli/locator_text.h"

namespace orvalgrid {

int ShowPair(std::string_view locator1, std::string_view locator2, std::FILE* out, std::FILE* err) {
  std::string locator[2];
  UpperCaseInto(locator1, locator[0]);
  UpperCaseInto(locator2, locator[1]);
  LabelTexts labels;
  Recalculate(locator[0], locator[1], labels);
  for (int i = 0; i < kLabelCount; ++i) {
    const std::string caption = std::string(kLabelCaptions[i]) + ":";
    if (labels[i] && !labels[i]->empty()) {
      std::fprintf(out, "%-13s%s\n", caption.c_str(), labels[i]->c_str());
    } else {
      std::fprintf(out, "%s\n", caption.c_str());
    }
  }
  int status = 0;
  for (const std::string& text : locator) {
    const std::string problem = LocatorProblem(text);
    if (problem.empty()) continue;
    std::fprintf(err, "orvalgrid-qrb: %s\n", problem.c_str());
    status = 1;
  }
  return status;
}

}  // namespace orvalgrid
