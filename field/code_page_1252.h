// The single-byte character set the locator fields work in: Windows code page 1252.
#pragma once

#include <optional>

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

}  // namespace orvalgrid
