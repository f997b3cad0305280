// Times in UTC as the user gives and reads them: "2026-12-17T16:40Z", "2026-12-17".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalgrid {

// Seconds since 1970-01-01 00:00 UTC for "YYYY-MM-DDTHH:MM", with ":SS" and a final "Z" if
// wished, a blank in place of the "T" too; years 1 to 9999, and a real date and time of day.
// None for anything else.
std::optional<std::int64_t> ParseUtc(std::string_view text);

// Seconds since 1970-01-01 00:00 UTC at the start of the day "YYYY-MM-DD"; none for anything
// else.
std::optional<std::int64_t> ParseUtcDate(std::string_view text);

// "2026-12-17 16:40 UTC", the minute the time is in.
std::string UtcText(std::int64_t utcSeconds);

}  // namespace orvalgrid
