// How a message names a text that is not what it should be: quoted, cut short, unprintable bytes
// escaped; and what is wrong with a text as a locator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvalgrid {

// How much of a text a message or a result line shows back before "...".
inline constexpr std::size_t kMaxShown = 32;

// The text quoted for a message: "'ZZ99ZZ'". Bytes that would not print are shown as \xNN, and
// a text longer than kMaxShown bytes is cut short with "...".
std::string Quoted(std::string_view text);

// A count and the word for it, one or many: "1 record", "12 records".
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many);

// "'ZZ99ZZ' is not a locator: field letters run A-R", or empty for a valid locator of 2 to 12
// characters in any case.
std::string LocatorProblem(std::string_view text);

}  // namespace orvalgrid
