// A UTC day at two places: the sun's rise and set and the common grey line, the moon's rise and
// set and the common moon window.
//
// Each quantity is sampled at every whole minute of the day, 00:00 to 24:00, and its crossings
// of a threshold are placed between two samples by linear interpolation, to well within a
// second; a dip below a threshold and back within one minute (the sun grazing the horizon at
// the polar circles) is not seen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/horizon.h"

namespace orvalgrid::almanac {

// Seconds from the day's 00:00 UTC, 0 to 86400.
struct Interval {
  double start = 0;
  double end = 0;
};
using Intervals = std::vector<Interval>;

// A body's rise and set within the day, the first of each, in seconds from 00:00 UTC; none for
// one that does not happen. Neither happens when the body stays above (up) or below the whole
// day.
struct RiseSet {
  std::optional<double> rise;
  std::optional<double> set;
  bool up = false;  // at 00:00
};

// The sun at two places on the UTC day that holds the time (seconds since 1970). Sunrise and
// sunset: the sun's centre 0.833 degrees below the horizon (refraction and its semidiameter). A
// place's grey line: the sun's centre between 6 degrees (civil dawn and dusk) and 0.833 degrees
// below. The common grey line: the times both places are in it.
struct SunDay {
  std::array<RiseSet, 2> sun;
  Intervals greyLine;
};
SunDay SunDayAt(std::int64_t time, const std::array<LatLon, 2>& places);

// The moon at two places at a time and on its UTC day: its direction at the time, the
// elevation refracted (Refracted); moonrise and moonset, its upper limb on the horizon with 34
// arcminutes of refraction (the centre that much and its topocentric semidiameter below); the
// common moon window, the times its refracted centre is above the horizon at both places.
struct MoonDay {
  std::array<Horizontal, 2> now;
  std::array<RiseSet, 2> moon;
  Intervals window;
};
MoonDay MoonDayAt(std::int64_t time, const std::array<LatLon, 2>& places);

// The day a time is in: its 00:00 UTC, in seconds since 1970.
std::int64_t DayStart(std::int64_t time);

}  // namespace orvalgrid::almanac
