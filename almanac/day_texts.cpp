/*
 * Turns the day's times, intervals and angles into short texts. Values are rounded to whole
 * minutes or tenths before being split into digits, so a carry reaches the larger unit: 3599
 * seconds become minute 60, "01:00".
 */
#include "almanac/day_texts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace orvalgrid::almanac {
namespace {

std::int64_t RoundedMinute(double seconds) {
  return static_cast<std::int64_t>(std::floor(seconds / 60 + 0.5));
}

std::string MinuteText(std::int64_t minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minute / 60),
                static_cast<int>(minute % 60));
  return text;
}

std::string EventText(const std::optional<double>& event) {
  return event ? ClockText(*event) : "none";
}

// Whole tenths as text: "-0.3", "123.4".
std::string TenthsOf(std::int64_t tenths) {
  // The sign is written separately because -3 / 10 is 0 and would lose it.
  const std::int64_t size = std::llabs(tenths);
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%lld", tenths < 0 ? "-" : "",
                static_cast<long long>(size / 10), static_cast<long long>(size % 10));
  return text;
}

// Halves go up, and being an integer the result has no negative zero: -0.04 gives 0, so "0.0".
std::int64_t RoundedTenths(double degrees) {
  return static_cast<std::int64_t>(std::floor(degrees * 10 + 0.5));
}

}  // namespace

std::string ClockText(double seconds) { return MinuteText(RoundedMinute(seconds)); }

std::array<std::string, 2> SunriseAndSunsetTexts(const RiseSet& sun) {
  if (!sun.rise && !sun.set) {
    const std::string all = sun.up ? "up all day" : "down all day";
    return {all, all};
  }
  return {EventText(sun.rise), EventText(sun.set)};
}

std::array<std::string, 2> MoonriseAndMoonsetTexts(const RiseSet& moon) {
  return {EventText(moon.rise), EventText(moon.set)};
}

std::string IntervalsText(const Intervals& intervals, std::string_view separator) {
  std::string text;
  for (const Interval& interval : intervals) {
    const std::int64_t start = RoundedMinute(interval.start);
    const std::int64_t end = RoundedMinute(interval.end);
    // Compared after rounding, so length alone does not decide: 21500 to 21520 seconds stays, as
    // "05:58-05:59", while 21511 to 21569 is dropped.
    if (start == end) continue;
    if (!text.empty()) text += separator;
    text += MinuteText(start) + "-" + MinuteText(end);
  }
  return text;
}

std::string TenthsText(double degrees) { return TenthsOf(RoundedTenths(degrees)); }

// The remainder follows the rounding, which can itself reach 3600 tenths; it keeps a negative
// sign, so degrees must not be negative.
std::string AzimuthText(double degrees) { return TenthsOf(RoundedTenths(degrees) % 3600); }

}  // namespace orvalgrid::almanac
