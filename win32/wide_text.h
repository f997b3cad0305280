// Text as Windows has it (UTF-16 in wchar_t) and as the field model has it (char16_t), and the
// single-byte text of code page 1252, the locator field's characters on every platform.
#pragma once

#include <string>
#include <string_view>

namespace orvalgrid {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

inline std::u16string_view AsUtf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::wstring AsWide(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

std::wstring Widen(std::string_view text);

// A character the code page lacks becomes 0x7F, which no position of a locator accepts.
std::string Narrow(std::wstring_view text);

}  // namespace orvalgrid
