#include <array>
#include <cmath>

#include "almanac/angles.h"
#include "almanac/sky.h"

namespace orvalgrid::almanac {
namespace {

// A periodic term of the lunar theory: the multiples of the arguments D (the moon's mean
// elongation), M (the sun's mean anomaly), M' (the moon's mean anomaly) and F (the moon's
// argument of latitude), and its coefficients, in millionths of a degree (the sine terms of
// longitude and latitude) and in metres (the cosine terms of distance). A term with M is
// multiplied by E, the decrease of the earth's orbital eccentricity, once for each M.
struct Term {
  signed char d, m, mPrime, f;
  double longitude, distance;
};

// Meeus, Astronomical Algorithms (1998), table 47.A: longitude and distance.
constexpr std::array<Term, 60> kLongitudeAndDistance = {{
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
}};

// Table 47.B: latitude (its coefficients in the longitude column).
constexpr std::array<Term, 60> kLatitude = {{
    {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0},
    {2, 0, 0, -1, 173237, 0}, {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0},
    {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},   {2, 0, 1, -1, 9266, 0},
    {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
    {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},  {2, -1, -1, 1, 2463, 0},
    {2, -1, 0, 1, 2211, 0},   {2, -1, -1, -1, 2065, 0}, {0, 1, -1, -1, -1870, 0},
    {4, 0, -1, -1, 1828, 0},  {0, 1, 0, 1, -1794, 0},   {0, 0, 0, 3, -1749, 0},
    {0, 1, -1, 1, -1565, 0},  {1, 0, 0, 1, -1491, 0},   {0, 1, 1, 1, -1475, 0},
    {0, 1, 1, -1, -1410, 0},  {0, 1, 0, -1, -1344, 0},  {1, 0, 0, -1, -1335, 0},
    {0, 0, 3, 1, 1107, 0},    {4, 0, 0, -1, 1021, 0},   {4, 0, -1, 1, 833, 0},
    {0, 0, 1, -3, 777, 0},    {4, 0, -2, 1, 671, 0},    {2, 0, 0, -3, 607, 0},
    {2, 0, 2, -1, 596, 0},    {2, -1, 1, -1, 491, 0},   {2, 0, -2, 1, -451, 0},
    {0, 0, 3, -1, 439, 0},    {2, 0, 2, 1, 422, 0},     {2, 0, -3, -1, 421, 0},
    {2, 1, -1, 1, -366, 0},   {2, 1, 0, 1, -351, 0},    {4, 0, 0, 1, 331, 0},
    {2, -1, 1, 1, 315, 0},    {2, -2, 0, -1, 302, 0},   {0, 0, 1, 3, -283, 0},
    {2, 1, 1, -1, -229, 0},   {1, 1, 0, -1, 223, 0},    {1, 1, 0, 1, 223, 0},
    {0, 1, -2, -1, -220, 0},  {2, 1, -1, -1, -220, 0},  {1, 0, 1, 1, -185, 0},
    {2, -1, -2, -1, 181, 0},  {0, 1, 2, 1, -177, 0},    {4, 0, -2, -1, 176, 0},
    {4, -1, -1, -1, 166, 0},  {1, 0, 1, -1, -164, 0},   {4, 0, 1, -1, 132, 0},
    {1, 0, -1, -1, -119, 0},  {4, -1, 0, -1, 115, 0},   {2, -2, 0, 1, 107, 0},
}};

// The dynamical time's lead on UTC, in seconds (see MoonAt).
constexpr double kDeltaT = 69;

// The argument of a term, in degrees, and its factor E^|m|.
double Argument(const Term& term, double d, double m, double mPrime, double f) {
  return term.d * d + term.m * m + term.mPrime * mPrime + term.f * f;
}
double Eccentricity(const Term& term, double e) {
  return term.m == 0 ? 1 : term.m == 1 || term.m == -1 ? e : e * e;
}

}  // namespace

EclipticPlace MoonEcliptic(double t) {
  // The mean elements (47.1 to 47.5) and the additive arguments, in degrees.
  const double meanLongitude =
      218.3164477 + t * (481267.88123421 + t * (-0.0015786 + t * (1 / 538841.0 - t / 65194000)));
  const double d =
      297.8501921 + t * (445267.1114034 + t * (-0.0018819 + t * (1 / 545868.0 - t / 113065000)));
  const double m = 357.5291092 + t * (35999.0502909 + t * (-0.0001536 + t / 24490000));
  const double mPrime =
      134.9633964 + t * (477198.8675055 + t * (0.0087414 + t * (1 / 69699.0 - t / 14712000)));
  const double f =
      93.2720950 + t * (483202.0175233 + t * (-0.0036539 + t * (-1 / 3526000.0 + t / 863310000)));
  const double a1 = 119.75 + 131.849 * t;
  const double a2 = 53.09 + 479264.290 * t;
  const double a3 = 313.45 + 481266.484 * t;
  const double e = 1 - t * (0.002516 + 0.0000074 * t);
  // Each argument reduced first, so that the multiples stay small.
  const double dr = Wrapped360(d), mr = Wrapped360(m), mPrimer = Wrapped360(mPrime),
               fr = Wrapped360(f), lr = Wrapped360(meanLongitude);

  double sumLongitude = 3958 * Sin(a1) + 1962 * Sin(lr - fr) + 318 * Sin(a2);
  double sumDistance = 0;
  for (const Term& term : kLongitudeAndDistance) {
    const double argument = Argument(term, dr, mr, mPrimer, fr);
    const double factor = Eccentricity(term, e);
    sumLongitude += factor * term.longitude * Sin(argument);
    sumDistance += factor * term.distance * Cos(argument);
  }
  double sumLatitude = -2235 * Sin(lr) + 382 * Sin(a3) + 175 * Sin(a1 - fr) + 175 * Sin(a1 + fr) +
                       127 * Sin(lr - mPrimer) - 115 * Sin(lr + mPrimer);
  for (const Term& term : kLatitude) {
    sumLatitude +=
        Eccentricity(term, e) * term.longitude * Sin(Argument(term, dr, mr, mPrimer, fr));
  }
  return {Wrapped360(lr + sumLongitude / 1e6), sumLatitude / 1e6, 385000.56 + sumDistance / 1000};
}

SkyPlace MoonAt(std::int64_t utcSeconds) {
  const double daysUt = DaysFromJ2000(static_cast<double>(utcSeconds));
  const double t = (daysUt + kDeltaT / kSecondsPerDay) / kDaysPerCentury;
  const EclipticPlace place = MoonEcliptic(t);
  // Nutation (chapter 22, within half an arcsecond) and the true obliquity, in degrees.
  const double node = 125.04452 - 1934.136261 * t;
  const double sunLongitude = 280.4665 + 36000.7698 * t;
  const double moonLongitude = 218.3165 + 481267.8813 * t;
  const double nutationLongitude = (-17.20 * Sin(node) - 1.32 * Sin(2 * sunLongitude) -
                                    0.23 * Sin(2 * moonLongitude) + 0.21 * Sin(2 * node)) /
                                   3600;
  const double nutationObliquity = (9.20 * Cos(node) + 0.57 * Cos(2 * sunLongitude) +
                                    0.10 * Cos(2 * moonLongitude) - 0.09 * Cos(2 * node)) /
                                   3600;
  const double meanObliquity =
      23 + (26 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double obliquity = meanObliquity + nutationObliquity;
  const double longitude = place.longitude + nutationLongitude;
  // Ecliptic to equator (13.3, 13.4).
  const double rightAscension =
      Atan2(Sin(longitude) * Cos(obliquity) - std::tan(place.latitude * kRadian) * Sin(obliquity),
            Cos(longitude));
  const double declination = Asin(Sin(place.latitude) * Cos(obliquity) +
                                  Cos(place.latitude) * Sin(obliquity) * Sin(longitude));
  // The Greenwich mean sidereal time of the UT (12.4), and the equation of the equinoxes.
  const double tUt = daysUt / kDaysPerCentury;
  const double meanSidereal =
      280.46061837 + 360.98564736629 * daysUt + tUt * tUt * (0.000387933 - tUt / 38710000);
  const double sidereal = meanSidereal + nutationLongitude * Cos(obliquity);
  return {declination, Wrapped360(sidereal - rightAscension), place.distanceKm};
}

}  // namespace orvalgrid::almanac
