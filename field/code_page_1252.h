// The single-byte character set the locator fields work in: Windows code page 1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalgrid {

// True for what the code page calls a letter: A-Z, a-z and its accented and other letters
// (S with caron, ligature oe, y with diaeresis, the Latin-1 letters, ...).
bool IsLetter1252(unsigned char c);

// The upper case of a letter within the code page (e with acute becomes E with acute); other
// characters, and letters whose upper case the code page lacks (sharp s), are returned as they are.
unsigned char ToUpper1252(unsigned char c);

// The Unicode character a code stands for (the five unassigned codes stand for themselves).
char32_t FromCodePage1252(unsigned char c);

// The code of a Unicode character, if the code page has it.
std::optional<unsigned char> ToCodePage1252(char32_t u);

// A character the code page lacks stands as DEL, which no position of the field accepts: it
// takes its position and is refused there, like any other character that does not fit.
inline constexpr unsigned char kNotInCodePage = 0x7F;

// UTF-16 text in the code page, a character at a time (kNotInCodePage for one it lacks). A
// character beyond 16 bits is one character; the first half of one without its second half is
// passed over (the second half, which may come on its own, stands for the whole character).
std::string ToCodePage1252(std::u16string_view text);

// Text in the code page as UTF-16.
std::u16string FromCodePage1252(std::string_view text);

}  // namespace orvalgrid
