/*
 * Converts between UTC text and seconds since 1970, in whole seconds and without any time zone.
 * ParseUtc checks the layout, then each field's range, then the calendar, and ParseUtcDate relies
 * on it by adding midnight. UtcText goes the other way and drops the seconds.
 */
#include "almanac/utc_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace orvalgrid {
namespace {

namespace chrono = std::chrono;

// A field of exactly the given digits, within its range.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int low, int high,
            int& value) {
  if (at + count > text.size()) return false;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + count, value);
  // from_chars stops at the first non-digit, so the end test refuses a field such as "7:". It also
  // accepts a minus sign, and "-0" would pass as hour 0 without the sign test.
  return error == std::errc() && end == first + count && value >= low && value <= high &&
         *first != '+' && *first != '-';
}

}  // namespace

std::optional<std::int64_t> ParseUtc(std::string_view text) {
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  int year, month, day, hour, minute, second = 0;
  // The length is tested first, which keeps every index here within the text.
  const bool shape = (text.size() == 16 || text.size() == 19) && text[4] == '-' && text[7] == '-' &&
                     (text[10] == 'T' || text[10] == ' ') && text[13] == ':' &&
                     (text.size() == 16 || text[16] == ':');
  if (!shape || !Digits(text, 0, 4, 1, 9999, year) || !Digits(text, 5, 2, 1, 12, month) ||
      !Digits(text, 8, 2, 1, 31, day) || !Digits(text, 11, 2, 0, 23, hour) ||
      !Digits(text, 14, 2, 0, 59, minute) ||
      (text.size() == 19 && !Digits(text, 17, 2, 0, 59, second))) {
    return std::nullopt;
  }
  const chrono::year_month_day date{chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                    chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return std::nullopt;  // such as 2023-02-29
  const chrono::sys_seconds time = chrono::sys_days(date) + chrono::hours(hour) +
                                   chrono::minutes(minute) + chrono::seconds(second);
  return time.time_since_epoch().count();
}

std::optional<std::int64_t> ParseUtcDate(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  return ParseUtc(std::string(text) + "T00:00");
}

std::string UtcText(std::int64_t utcSeconds) {
  const chrono::sys_seconds time{chrono::seconds(utcSeconds)};
  // Rounding down, not towards zero, keeps times before 1970 right: -1 falls on day -1 at minute
  // 1439, giving 1969-12-31 23:59.
  const chrono::sys_days days = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date{days};
  const auto minuteOfDay = chrono::floor<chrono::minutes>(time - days).count();
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d UTC", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60));
  return text;
}

}  // namespace orvalgrid
