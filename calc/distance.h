// The great-circle distance ("QRB") on a sphere of radius 6370 km.
#pragma once

#include <string>

#include "calc/angles.h"
#include "calc/units.h"
#include "extended/extended.h"

namespace orvalgrid {

// Kilometres between two positions in the pass's radians. The central
// angle comes from the one-argument arctangent of sqrt(1 - X^2) / X, X being the cosine of the
// angle from the spherical law of cosines; beyond a quarter circle (X < 0) that arctangent is the
// angle minus pi, and half the circumference, pi * 6370 km, is added back. Identical positions are
// exactly 0 km; a rounded X outside [-1, 1] is clamped, and X = 0 is a quarter circle. Raises no
// fault for any pair of positions of real locators.
Extended GreatCircleDistance(const RadianPosition& p1, const RadianPosition& p2);

// The significant digits every distance is written with.
inline constexpr int kDistanceDigits = 7;

// "1022.592 km", "635.4095 mi": a distance in the unit, at seven significant digits, and the
// unit's name.
std::string DistanceText(Extended km, Unit unit);

// The radius of the pass's sphere.
inline constexpr int kEarthRadiusKilometres = 6370;
Extended EarthRadiusKm();

// The circumference of the pass's sphere, 2 * pi * 6370 km, in the same extended arithmetic.
Extended CircumferenceKm();

}  // namespace orvalgrid
