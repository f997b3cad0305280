// The six label texts the pass gives for a pair, as a Windows window shows them (the texts are
// ASCII: digits, signs, the separator, "*", "'" and " km").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/pass.h"

namespace orvalgrid::testing {

inline std::vector<std::wstring> ExpectedLabels(std::string_view locator1,
                                                std::string_view locator2) {
  LabelTexts texts;
  Recalculate(locator1, locator2, texts);
  std::vector<std::wstring> wide;
  for (const auto& text : texts) {
    const std::string narrow = text.value_or("");
    wide.emplace_back(narrow.begin(), narrow.end());
  }
  return wide;
}

}  // namespace orvalgrid::testing
