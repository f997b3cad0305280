// The windows' command line, read the same way on every platform.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalgrid {

// Whether the option is among the arguments.
inline bool OptionGiven(const std::vector<std::string>& arguments, std::string_view option) {
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// The argument after the option ("--rotator shack:4533"): none without the option or when it is
// the last.
inline std::optional<std::string> OptionValue(const std::vector<std::string>& arguments,
                                              std::string_view option) {
  const auto at = std::find(arguments.begin(), arguments.end(), option);
  if (at == arguments.end() || at + 1 == arguments.end()) return std::nullopt;
  return *(at + 1);
}

}  // namespace orvalgrid
