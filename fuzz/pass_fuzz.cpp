// The pass on any two byte strings: it never faults, and its labels follow the locators' validity.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/locator.h"
#include "calc/pass.h"
#include "fuzz/fuzz_check.h"
#include "extended/exceptions.h"

using namespace orvalgrid;
using fuzz::Require;

// The first byte is the length of the first text and the rest is the second: a 6 and then twelve
// bytes give two texts of six.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Capped, as substr throws when it starts past the end: 200 before twelve bytes gives twelve and
  // an empty second text.
  const std::size_t length1 = std::min<std::size_t>(data[0], size - 1);
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view text1 = all.substr(0, length1), text2 = all.substr(length1);

  LabelTexts labels;
  try {
    Recalculate(text1, text2, labels);
  } catch (const Exception& fault) {
    fuzz::Fail("the pass faulted: " + fault.Message());
  }

  if (text1.size() != 6 || text2.size() != 6) {
    for (const auto& label : labels) Require(!label, "a label written past the length gate");
    return 0;
  }
  const bool valid1 = CheckLocator(text1) == LocatorFault::kNone;
  const bool valid2 = CheckLocator(text2) == LocatorFault::kNone;
  // In the labels' order: two hang on each text alone, the last two on both. A label not shown
  // must be written as an empty string, not left unset.
  const bool shown[kLabelCount] = {valid1, valid1,           valid2,
                                   valid2, valid1 && valid2, valid1 && valid2};
  for (int i = 0; i < kLabelCount; ++i) {
    Require(labels[i].has_value(), "a label left as it was");
    Require(labels[i]->empty() != shown[i],
            "label " + std::to_string(i + 1) + ": '" + *labels[i] + "' against the validity rules");
  }
  if (valid1 && valid2) {
    const std::string& km = *labels[kDistance];
    // The size test comes first because size() - 3 would wrap round on a text shorter than three.
    Require(km.size() > 3 && km.compare(km.size() - 3, 3, " km") == 0, "distance '" + km + "'");
    // strtod stops at the unit; a NaN would fail the range test below.
    const double distance = std::strtod(km.c_str(), nullptr);
    Require(distance >= 0 && distance <= 20012, "distance '" + km + "'");
    const std::string& bearing = *labels[kBearing];
    Require(bearing.back() == '*' || bearing == "???", "bearing '" + bearing + "'");
  }
  return 0;
}
