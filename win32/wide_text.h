// Single-byte text (code page 1252, the locator field's characters on every platform) as
// Windows shows it, and back.
#pragma once

#include <string>
#include <string_view>

namespace orvalgrid {

std::wstring Widen(std::string_view text);

// A character the code page lacks becomes 0x7F, which no position of a locator accepts; a
// character beyond 16 bits (two surrogates) is one such character.
std::string Narrow(std::wstring_view text);

// The first of the two surrogates of a character beyond 16 bits.
inline bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c < 0xDC00; }

}  // namespace orvalgrid
