/*
 * Converts between code page 1252 bytes and wchar_t text, with char16_t in between.
 */
#include "win32/wide_text.h"

#include "field/code_page_1252.h"

namespace orvalgrid {

std::wstring Widen(std::string_view text) { return AsWide(FromCodePage1252(text)); }

std::string Narrow(std::wstring_view text) { return ToCodePage1252(AsUtf16(text)); }

}  // namespace orvalgrid
