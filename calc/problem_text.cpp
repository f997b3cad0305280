/*
 * Puts a text that failed a check into words for a message: quoted and escaped, counted, or
 * explained as a locator. The explanation takes its verdict from CheckGridLocator and its range
 * from kGridPairs, both by pair index, so the names here must keep that table's order.
 */
#include "calc/problem_text.h"

#include <cstdio>

#include "calc/grid.h"

namespace orvalgrid {
namespace {

// What each pair of a locator is called in a message, first pair first.
constexpr const char* kPairNames[kMaxLocatorLength / 2] = {
    "field letters",
    "square digits",
    "subsquare letters",
    "extended square digits",
    "extended subsquare letters",
    "digits 11 and 12",
};

}  // namespace

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + std::string(count == 1 ? one : many);
}

std::string Quoted(std::string_view text) {
  std::string q = "'";
  // The limit counts bytes of the text, not characters written: 32 unprintable bytes come out as
  // 128 characters.
  for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      q += static_cast<char>(c);
    } else {
      // Holds a backslash, x, two hex digits and the closing zero. c is unsigned, so a high byte
      // such as 0xE9 stays at two digits.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      q += escaped;
    }
  }
  if (text.size() > kMaxShown) q += "...";
  return q + "'";
}

std::string LocatorProblem(std::string_view text) {
  const GridFault fault = CheckGridLocator(text);
  if (!fault.Any()) return {};
  std::string problem = Quoted(text) + " is not a locator: ";
  if (fault.length) return problem + "a locator has 2, 4, 6, 8, 10 or 12 characters";
  const GridPair& pair = kGridPairs[fault.pair];
  return problem + kPairNames[fault.pair] + " run " + pair.first + "-" + pair.last;
}

}  // namespace orvalgrid
