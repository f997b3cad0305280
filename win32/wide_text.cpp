#include "win32/wide_text.h"

#include <optional>

#include "field/code_page_1252.h"

namespace orvalgrid {
namespace {

constexpr unsigned char kUnrepresentable = 0x7F;

}  // namespace

std::wstring Widen(std::string_view text) {
  std::wstring wide;
  for (const char c : text)
    wide += static_cast<wchar_t>(FromCodePage1252(static_cast<unsigned char>(c)));
  return wide;
}

std::string Narrow(std::wstring_view text) {
  std::string narrow;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size()) ++i;
    narrow += static_cast<char>(ToCodePage1252(text[i]).value_or(kUnrepresentable));
  }
  return narrow;
}

}  // namespace orvalgrid
