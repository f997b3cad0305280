/*
 * Converts between UTC text and whole seconds since 1970-01-01 without asking the system for its
 * calendar or time zone. ParseUtc checks the shape and the fields before it counts days; UtcText
 * splits seconds into a day and a time of day and turns the day back into a date. Negative years,
 * days and seconds are shifted before a division so that it rounds down, not toward zero.
 */
#include "map/utc_time.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace orvalgrid {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back: the calendar
// counted from 1 March of year 0, in eras of 400 years (146097 days), so that the leap day ends
// each year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February belong to the year before: 1970-01-01 becomes year 1969, shifted month
  // 10, which is era 4, year 369, day 306, so 584388 + 135080 - 719468 = 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Leap days come out before the division by 365. The era's last day, 146096, gives 146096 - 100
  // + 4 - 1 = 145999, so year 399; without the last term it would be 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int shiftedMonth = static_cast<int>((5 * dayOfYear + 2) / 153);
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

bool LeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(std::int64_t year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && LeapYear(year));
}

// A field of exactly the given digits, within its range.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int low, int high,
            int& value) {
  if (at + count > text.size()) return false;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + count, value);
  // from_chars stops at the first character that is no digit, so "1x" fails on end; it takes a
  // minus sign, so "-0" would otherwise pass as 0.
  return error == std::errc() && end == first + count && value >= low && value <= high &&
         *first != '+' && *first != '-';
}

}  // namespace

std::optional<std::int64_t> ParseUtc(std::string_view text) {
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  int year, month, day, hour, minute, second = 0;
  const bool shape = (text.size() == 16 || text.size() == 19) && text[4] == '-' && text[7] == '-' &&
                     (text[10] == 'T' || text[10] == ' ') && text[13] == ':' &&
                     (text.size() == 16 || text[16] == ':');
  // The month's range is checked before DaysInMonth uses it as an index.
  if (!shape || !Digits(text, 0, 4, 1, 9999, year) || !Digits(text, 5, 2, 1, 12, month) ||
      !Digits(text, 8, 2, 1, 31, day) || day > DaysInMonth(year, month) ||
      !Digits(text, 11, 2, 0, 23, hour) || !Digits(text, 14, 2, 0, 59, minute) ||
      (text.size() == 19 && !Digits(text, 17, 2, 0, 59, second))) {
    return std::nullopt;
  }
  return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string UtcText(std::int64_t utcSeconds) {
  // Second -1 gives day -1 and second 86399 of it: 1969-12-31 23:59. Seconds are cut off, not
  // rounded.
  const std::int64_t days =
      (utcSeconds >= 0 ? utcSeconds : utcSeconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const std::int64_t secondOfDay = utcSeconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d UTC",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60));
  return text;
}

}  // namespace orvalgrid
