// Texts written into JSON for the page's script.
#pragma once

#include <string>
#include <string_view>

namespace orvalgrid {

// Appends text as a JSON string, quotes included. The texts are ASCII or UTF-8, which JSON
// carries as they are; quotes, backslashes and control characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace orvalgrid
