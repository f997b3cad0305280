// The almanac of a path: the sun and the moon at its two ends, the true centres of two locators
// of any length, as lines to show and as the fields of a batch line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/day.h"
#include "calc/grid.h"

namespace orvalgrid::almanac {

// The two ends: the locators upper-cased, their true centres, and what is wrong with either
// (then the places are not to be used).
struct Ends {
  std::array<std::string, 2> locators;
  std::array<LatLon, 2> places;
  std::vector<std::string> problems;
};
Ends EndsOf(std::string_view locator1, std::string_view locator2);
// A locator and a place given otherwise (a call's country), under its label.
Ends EndsToPlace(std::string_view locator, const GridCentre& place, std::string label);

// A line as the tool and the page show it: "Sunrise 1", "07:12 UTC".
struct AlmanacLine {
  std::string caption;
  std::string text;
};

// Sunrise 1, Sunset 1, Sunrise 2, Sunset 2 ("07:12 UTC", "up all day", ...) and Grey line, its
// windows joined by ", ".
std::vector<AlmanacLine> SunLines(const SunDay& day);

// Moon 1 and Moon 2 ("azimuth 123.4*, elevation 5.6*"), Moonrise 1, Moonset 1, Moonrise 2,
// Moonset 2 and Moon window.
std::vector<AlmanacLine> MoonLines(const MoonDay& day);

// A batch line's fields after the locators: the four sun times ("07:12", "up all day") and the
// grey line's windows joined by single spaces; for the moon the azimuth and elevation at each
// end, the four times ("none") and the moon window's windows.
inline constexpr int kSunFields = 5;
inline constexpr int kMoonFields = 9;
std::vector<std::string> SunFields(const SunDay& day);
std::vector<std::string> MoonFields(const MoonDay& day);

// The sun on a map of the path at a time, two lines under it: each end's sunrise and sunset on
// the time's UTC day, "Sun: JO92LA rises 06:48, sets 14:33; KN23SW rises 05:47, sets 14:41
// UTC", and the common grey line that is on or comes next within that day and the next, "Next
// common grey line: 2026-12-17 14:41-15:14 UTC".
std::array<std::string, 2> MapSunLines(const std::array<LatLon, 2>& places,
                                       const std::array<std::string, 2>& labels, std::int64_t time);

}  // namespace orvalgrid::almanac
