/*
 * Converts bearings to whole tenths of a degree, formats them, and picks the azimuth a rotator
 * turns to. Courses are reduced to 0 to 3599, then NearestEquivalent() shifts them by whole turns
 * to fit the rotator's range. Tenths are integers, so the wrapping is exact.
 */
#include "rotator/azimuth.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvalgrid::rotator {
namespace {

constexpr int kTurnTenths = 3600;

// By Course::Kind, the bearing of a course along a meridian; -1 for the same place.
constexpr int kMeridianTenths[] = {0, -1, 0, 1800};

}  // namespace

int BearingTenths(Extended degrees) {
  const FpuScope fpu;
  // 359.96 becomes 3599.6, rounds to 3600 and wraps to 0; the unsigned conversion needs a bearing
  // that is not negative.
  const auto tenths = static_cast<int>(WholeToUint64(RoundToInteger(degrees * FromInt(10))));
  return tenths % kTurnTenths;
}

std::optional<int> CourseTenths(const Course& course) {
  if (course.kind == Course::kDegrees) return BearingTenths(course.degrees);
  const int tenths = kMeridianTenths[course.kind];
  if (tenths < 0) return std::nullopt;
  return tenths;
}

std::optional<int> PairBearingTenths(const Calculation& calculation, bool longPath) {
  if (!calculation.course) return std::nullopt;
  return CourseTenths(longPath ? Reversed(*calculation.course) : *calculation.course);
}

int ToTenths(double degrees) { return static_cast<int>(std::lround(degrees * 10)); }

std::string TenthsText(int tenths) {
  // The sign is written apart, since -5 / 10 is 0 and would lose it: -5 gives -0.5.
  const int magnitude = std::abs(tenths);
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "",
                                   magnitude / 10, magnitude % 10);
  return std::string(text, static_cast<std::size_t>(length));
}

std::string AzimuthText(double degrees) { return TenthsText(ToTenths(degrees)) + "*"; }

std::optional<int> NearestEquivalent(int bearingTenths, Range range, double currentDegrees) {
  const double current = currentDegrees * 10;
  std::optional<int> nearest;
  // The first equivalent at or above the range's start, then each whole turn up to its end.
  int azimuth = bearingTenths - kTurnTenths * ((bearingTenths - range.minTenths) / kTurnTenths);
  // Division truncates toward zero, so a bearing below the range's start can still lie under it
  // here: 100 with a start of 1800 stays 100 and becomes 3700.
  if (azimuth < range.minTenths) azimuth += kTurnTenths;
  for (; azimuth <= range.maxTenths; azimuth += kTurnTenths) {
    // The strict comparison keeps the lower azimuth on a tie: at 180* in 0..360, a bearing of 0
    // gives 0, not 3600.
    if (!nearest || std::fabs(azimuth - current) < std::fabs(*nearest - current)) nearest = azimuth;
  }
  return nearest;
}

RotatorError OutOfRange(int bearingTenths, Range range) {
  return RotatorError("the rotator cannot reach " + TenthsText(bearingTenths) + "*: its range is " +
                      TenthsText(range.minTenths) + "* to " + TenthsText(range.maxTenths) + "*");
}

}  // namespace orvalgrid::rotator
