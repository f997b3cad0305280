#include "almanac/day.h"

#include <algorithm>
#include <cmath>

#include "almanac/angles.h"

namespace orvalgrid::almanac {
namespace {

constexpr int kMinutes = 1440;
constexpr double kDaySeconds = kSecondsPerDay;

// A quantity at every minute of the day, 00:00 to 24:00; the body is "above" where it is not
// negative.
using Curve = std::array<double, kMinutes + 1>;

// The time between minutes k and k + 1 at which a straight line through the samples a and b
// (of opposite signs) crosses zero.
double Crossing(int k, double a, double b) { return 60 * (k + a / (a - b)); }

Intervals Above(const Curve& curve) {
  Intervals above;
  double start = 0;  // of the interval the curve is above in, from 00:00 if it starts above
  for (int k = 0; k < kMinutes; ++k) {
    const double a = curve[k], b = curve[k + 1];
    if ((a >= 0) == (b >= 0)) continue;
    const double at = Crossing(k, a, b);
    if (b >= 0) {
      start = at;
    } else {
      above.push_back({start, at});
    }
  }
  if (curve[kMinutes] >= 0) above.push_back({start, kDaySeconds});
  return above;
}

RiseSet RiseAndSet(const Curve& curve) {
  RiseSet events;
  events.up = curve[0] >= 0;
  for (int k = 0; k < kMinutes && !(events.rise && events.set); ++k) {
    const double a = curve[k], b = curve[k + 1];
    if ((a >= 0) == (b >= 0)) continue;
    std::optional<double>& event = b >= 0 ? events.rise : events.set;
    if (!event) event = Crossing(k, a, b);
  }
  return events;
}

// The times in both lists of intervals (each in order, apart).
Intervals Intersection(const Intervals& a, const Intervals& b) {
  Intervals both;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    const double start = std::max(a[i].start, b[j].start);
    const double end = std::min(a[i].end, b[j].end);
    if (start < end) both.push_back({start, end});
    (a[i].end < b[j].end ? i : j) += 1;
  }
  return both;
}

// The times of the day outside the intervals.
Intervals Outside(const Intervals& intervals) {
  Intervals outside;
  double from = 0;
  for (const Interval& interval : intervals) {
    if (from < interval.start) outside.push_back({from, interval.start});
    from = interval.end;
  }
  if (from < kDaySeconds) outside.push_back({from, kDaySeconds});
  return outside;
}

// The sun's centre at sunrise and sunset and at civil dawn and dusk, in degrees of altitude.
constexpr double kSunriseAltitude = -0.833;
constexpr double kCivilAltitude = -6;
// The refraction moonrise and moonset are taken with, in degrees, and the moon's radius.
constexpr double kMoonriseRefraction = 34.0 / 60;
constexpr double kMoonRadiusKm = 1737.4;

// The moon's place moves smoothly enough that a straight line between two of its places ten
// minutes apart stays within 0.00002 degree of it (over a year of 2027): the lunar theory is
// computed every tenth minute and the minutes between interpolated: a tenth of the work.
constexpr int kMoonStep = 10;

template <std::size_t kNodes>
SkyPlace Between(const std::array<SkyPlace, kNodes>& nodes, int minute) {
  const std::size_t j = static_cast<std::size_t>(minute / kMoonStep);
  const double f = static_cast<double>(minute % kMoonStep) / kMoonStep;
  if (f == 0) return nodes[j];
  const SkyPlace& a = nodes[j];
  const SkyPlace& b = nodes[j + 1];
  // The hour angle turns a whole turn a day: the short way from a to b.
  const double turn = std::remainder(b.greenwichHourAngle - a.greenwichHourAngle, 360.0);
  return {a.declination + f * (b.declination - a.declination),
          Wrapped360(a.greenwichHourAngle + f * turn),
          a.distanceKm + f * (b.distanceKm - a.distanceKm)};
}

}  // namespace

std::int64_t DayStart(std::int64_t time) {
  const auto day = static_cast<std::int64_t>(kDaySeconds);
  return time - (time % day + day) % day;
}

SunDay SunDayAt(std::int64_t time, const std::array<LatLon, 2>& places) {
  const std::array<Observer, 2> observers = {Observer(places[0]), Observer(places[1])};
  const std::int64_t dayStart = DayStart(time);
  std::array<Curve, 2> sunrise, civil;
  for (int k = 0; k <= kMinutes; ++k) {
    const SkyPlace sun = SunAt(dayStart + 60 * k);
    for (int i = 0; i < 2; ++i) {
      const double altitude = observers[i].See(sun).altitude;
      sunrise[i][k] = altitude - kSunriseAltitude;
      civil[i][k] = altitude - kCivilAltitude;
    }
  }
  SunDay day;
  std::array<Intervals, 2> grey;
  for (int i = 0; i < 2; ++i) {
    day.sun[i] = RiseAndSet(sunrise[i]);
    grey[i] = Intersection(Above(civil[i]), Outside(Above(sunrise[i])));
  }
  day.greyLine = Intersection(grey[0], grey[1]);
  return day;
}

MoonDay MoonDayAt(std::int64_t time, const std::array<LatLon, 2>& places) {
  const std::array<Observer, 2> observers = {Observer(places[0]), Observer(places[1])};
  const std::int64_t dayStart = DayStart(time);
  std::array<SkyPlace, kMinutes / kMoonStep + 1> nodes;
  for (std::size_t j = 0; j < nodes.size(); ++j) {
    nodes[j] = MoonAt(dayStart + 60 * kMoonStep * static_cast<std::int64_t>(j));
  }
  std::array<Curve, 2> limb, centre;
  for (int k = 0; k <= kMinutes; ++k) {
    const SkyPlace moon = Between(nodes, k);
    for (int i = 0; i < 2; ++i) {
      const Horizontal seen = observers[i].See(moon);
      limb[i][k] = seen.altitude + kMoonriseRefraction + Asin(kMoonRadiusKm / seen.distanceKm);
      centre[i][k] = Refracted(seen.altitude);
    }
  }
  MoonDay day;
  const SkyPlace moon = MoonAt(time);
  for (int i = 0; i < 2; ++i) {
    day.now[i] = observers[i].See(moon);
    day.now[i].altitude = Refracted(day.now[i].altitude);
    day.moon[i] = RiseAndSet(limb[i]);
  }
  day.window = Intersection(Above(centre[0]), Above(centre[1]));
  return day;
}

}  // namespace orvalgrid::almanac
