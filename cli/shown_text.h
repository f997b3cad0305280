// How the tool shows texts back: locators upper-cased, and the captioned lines of the argument
// forms.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "calc/problem_text.h"

namespace orvalgrid {

// The text with a-z upper-cased, as the window's entry field does while the user types.
void UpperCaseInto(std::string_view text, std::string& out);

// A result line of the argument forms: "QRB:         1022.592 km", the text 13 columns in, or
// the caption and its colon alone for an empty text.
void WriteCaptioned(std::FILE* out, std::string_view caption, std::string_view text);

}  // namespace orvalgrid
