// How the tool shows texts back: locators upper-cased, what is wrong with one, quoted texts, and
// the captioned lines of the argument forms.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/locator.h"

namespace orvalgrid {

// How much of a text the tool shows back, in a message or a result line, before "...".
inline constexpr std::size_t kMaxShown = 32;

// The text with a-z upper-cased, as the window's entry field does while the user types.
void UpperCaseInto(std::string_view text, std::string& out);

// "'ZZ99ZZ' is not a locator: field letters run A-R", or empty for a valid locator. Bytes that
// would not print are shown as \xNN, and a long text is cut short.
std::string LocatorProblem(std::string_view text);

// A text quoted for a message as LocatorProblem quotes it: "'ZZ99ZZ'".
std::string Quoted(std::string_view text);

// A result line of the argument forms: "QRB:         1022.592 km", the text 13 columns in, or
// the caption and its colon alone for an empty text.
void WriteCaptioned(std::FILE* out, std::string_view caption, std::string_view text);

}  // namespace orvalgrid
