// The day's times and the moon's direction as every front end shows them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "almanac/day.h"

namespace orvalgrid::almanac {

// A time of the day rounded to the nearest minute: "07:12", "24:00" for the day's last half
// minute.
std::string ClockText(double seconds);

// Sunrise and sunset: each "HH:MM", or "none" where only the other happens that day; both "up
// all day" or "down all day" where neither happens.
std::array<std::string, 2> SunriseAndSunsetTexts(const RiseSet& sun);

// Moonrise and moonset: each "HH:MM", or "none".
std::array<std::string, 2> MoonriseAndMoonsetTexts(const RiseSet& moon);

// Intervals as "05:58-06:31", joined by the separator; one that rounds to no minute is left
// out. Empty for none.
std::string IntervalsText(const Intervals& intervals, std::string_view separator);

// Degrees to one decimal, rounded to the nearest tenth: "5.6", "-0.3"; an azimuth within
// [0, 360), so that 359.97 is "0.0".
std::string TenthsText(double degrees);
std::string AzimuthText(double degrees);

}  // namespace orvalgrid::almanac
