// What the tool says about the locators it is given.
#pragma once

#include <string>
#include <string_view>

#include "calc/locator.h"

namespace orvalgrid {

// The text with a-z upper-cased, as the window's entry field does while the user types.
void UpperCaseInto(std::string_view text, std::string& out);

// "'ZZ99ZZ' is not a locator: field letters run A-R", or empty for a valid locator. Bytes that
// would not print are shown as \xNN, and a long text is cut short.
std::string LocatorProblem(std::string_view text);

}  // namespace orvalgrid
