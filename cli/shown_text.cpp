#include "cli/shown_text.h"

#include <cstdio>

namespace orvalgrid {
namespace {

struct FaultText {
  LocatorFault fault;
  const char* text;
};

constexpr FaultText kFaultTexts[] = {
    {LocatorFault::kLength, "a locator has six characters"},
    {LocatorFault::kFieldLetter, "field letters run A-R"},
    {LocatorFault::kSquareDigit, "square digits run 0-9"},
    {LocatorFault::kSubsquareLetter, "subsquare letters run A-X"},
};

}  // namespace

std::string Quoted(std::string_view text) {
  std::string q = "'";
  for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      q += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      q += escaped;
    }
  }
  if (text.size() > kMaxShown) q += "...";
  return q + "'";
}

void UpperCaseInto(std::string_view text, std::string& out) {
  out.assign(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

void WriteCaptioned(std::FILE* out, std::string_view caption, std::string_view text) {
  const std::string captioned = std::string(caption) + ":";
  if (text.empty()) {
    std::fprintf(out, "%s\n", captioned.c_str());
  } else {
    std::fprintf(out, "%-13s%.*s\n", captioned.c_str(), static_cast<int>(text.size()), text.data());
  }
}

std::string LocatorProblem(std::string_view text) {
  const LocatorFault fault = CheckLocator(text);
  for (const FaultText& row : kFaultTexts) {
    if (row.fault == fault) return Quoted(text) + " is not a locator: " + row.text;
  }
  return {};
}

}  // namespace orvalgrid
