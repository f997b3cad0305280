/*
 * Finds the sender and grid in a decoded message by working backwards from its last word. The text
 * is split at blanks, the last word must pass as a square, a roger before it is dropped, and the
 * word then at the end must look like a call. Failing any of these gives no result.
 */
#include "digimode/grid_in_text.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "calc/grid.h"

namespace orvalgrid::digimode {
namespace {

constexpr std::string_view kRogerAndBestWishes = "RR73";
constexpr std::string_view kRoger = "R";

bool InRange(char c, char first, char last) { return c >= first && c <= last; }

// A square's four characters, in the upper case that the messages are sent in.
bool IsSquare(std::string_view word) {
  return word.size() == 4 && std::none_of(word.begin(), word.end(), [](char c) {
           return InRange(c, 'a', 'z');
         }) && !CheckGridLocator(word).Any();
}

// A call has letters and digits (and "/" for a prefix or suffix); "CQ", "DX" and "R" have no
// digit.
bool IsCall(std::string_view word) {
  const auto isUpperOrDigit = [](char c) {
    return InRange(c, 'A', 'Z') || InRange(c, '0', '9') || c == '/';
  };
  return !word.empty() && std::all_of(word.begin(), word.end(), isUpperOrDigit) &&
         std::any_of(word.begin(), word.end(), [](char c) { return InRange(c, '0', '9'); }) &&
         std::any_of(word.begin(), word.end(), [](char c) { return InRange(c, 'A', 'Z'); });
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) break;
    // The last word may have no blank after it, so npos is capped to the text's length.
    const std::size_t end = std::min(text.find(' ', begin), text.size());
    words.push_back(text.substr(begin, end - begin));
    at = end;
  }
  return words;
}

}  // namespace

std::optional<CallAndGrid> GridInText(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  // At least two words are needed, so that one is left to read once the grid is taken off.
  if (words.size() < 2 || !IsSquare(words.back()) || words.back() == kRogerAndBestWishes) {
    return std::nullopt;
  }
  const std::string_view grid = words.back();
  words.pop_back();
  if (words.back() == kRoger) words.pop_back();
  // "R FN20" has nothing left here.
  if (words.empty()) return std::nullopt;
  std::string_view call = words.back();
  // Only brackets with something inside are stripped. "<...>" becomes "..." and is then turned
  // down by IsCall.
  if (call.size() > 2 && call.front() == '<' && call.back() == '>') {
    call = call.substr(1, call.size() - 2);
  }
  if (!IsCall(call)) return std::nullopt;
  return CallAndGrid{std::string(call), std::string(grid)};
}

}  // namespace orvalgrid::digimode
