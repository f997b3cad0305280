/*
 * Splits a line into views of its characters, which hold only as long as the line's storage does.
 */
#include "cli/tokenize.h"

namespace orvalgrid {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == ',';
}

}  // namespace

void Tokenize(std::string_view line, std::vector<std::string_view>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    // Trailing separators end here: "a,, b ," gives two tokens, none empty.
    if (i == line.size()) return;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    tokens.push_back(line.substr(start, i - start));
  }
}

}  // namespace orvalgrid
