// Where to turn: a bearing as the rotator takes it, and the one of its equivalent azimuths to
// turn to. Azimuths are whole tenths of a degree, the one decimal a rotator takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/bearing.h"
#include "calc/pass.h"
#include "extended/extended.h"
#include "rotator/protocol.h"

namespace orvalgrid::rotator {

// A bearing (0 to 360 degrees) in tenths, rounded to the nearest tenth in the extended
// arithmetic (ties to even), 360.0 read as 0.0: 0 to 3599.
int BearingTenths(Extended degrees);

// A course's bearing in tenths (BearingTenths), due north 0 and due south 1800; none for two
// positions that are one place.
std::optional<int> CourseTenths(const Course& course);

// Where an antenna turns for a calculated pair: the course's bearing in tenths, the long path's
// (the course turned round) when asked; none when the pair has no course (a locator not
// understood) or its two positions are one place.
std::optional<int> PairBearingTenths(const Calculation& calculation, bool longPath);

// Degrees in tenths, rounded to the nearest.
int ToTenths(double degrees);

// "148.9", "-10.0", "0.0".
std::string TenthsText(int tenths);

// Where a rotator stands, to the tenth: "87.3*".
std::string AzimuthText(double degrees);

// Among the azimuths that point where the bearing does (the bearing plus or minus whole turns)
// and lie in the range, the one nearest the rotator's current azimuth: a 0..450 rotator at 350*
// turns to 370* for a bearing of 10*, not back to 10*. None when the range holds none.
std::optional<int> NearestEquivalent(int bearingTenths, Range range, double currentDegrees);

// The failure of a bearing no azimuth in the range reaches: "the rotator cannot reach 270.0*: its
// range is 0.0* to 180.0*".
RotatorError OutOfRange(int bearingTenths, Range range);

}  // namespace orvalgrid::rotator
