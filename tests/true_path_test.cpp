// Paths between true centres and given coordinates, and distances in miles.
#include "calc/true_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "calc/distance.h"
#include "calc/random_locator.h"
#include "calc/units.h"
#include "tests/extended_testing.h"

namespace orvalgrid {
namespace {

double ToDegrees(const ExactDegrees& value) {
  return static_cast<double>(value.numerator) / static_cast<double>(value.denominator);
}

// An independent reference in double precision: the haversine distance and the atan2 course on
// a 6370 km sphere, with pi / 180.
struct Reference {
  double km;
  double bearing;
};

Reference ReferenceFor(const GridCentre& a, const GridCentre& b) {
  const double r = std::numbers::pi / 180;
  const double lat1 = ToDegrees(a.latitude) * r, lat2 = ToDegrees(b.latitude) * r;
  const double d = (ToDegrees(b.longitude) - ToDegrees(a.longitude)) * r;
  const double h = std::pow(std::sin((lat2 - lat1) / 2), 2) +
                   std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(d / 2), 2);
  const double course =
      std::atan2(std::sin(d) * std::cos(lat2),
                 std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(d));
  return {6370 * 2 * std::asin(std::sqrt(h)), std::fmod(course / r + 360, 360)};
}

// Half a unit in the last digit of a shown number, plus a little for the reference's own error.
double Tolerance(const std::string& shown, int digits, double relative) {
  const double v = std::fabs(std::strtod(shown.c_str(), nullptr));
  const double unit = v == 0 ? 0 : std::pow(10, std::floor(std::log10(v)) - digits + 1);
  return unit / 2 + relative * v + 1e-12;
}

Calculation Between(const std::string& a, const std::string& b) {
  return TrueCalculation({CentreOf(a), CentreOf(b)});
}

// Random pairs of every length, neighbours of twelve characters metres apart among them: the
// distance to its last digit, the bearing to its last, both ways round.
TEST(TrueCalculation, MatchesAnIndependentReferenceAtEveryLength) {
  std::mt19937_64 random(20);
  for (int i = 0; i < 100000; ++i) {
    const int length1 = 2 * (1 + static_cast<int>(random() % 6));
    const std::string a = testing::RandomGridLocator(random, length1);
    std::string b = testing::RandomGridLocator(random, 2 * (1 + static_cast<int>(random() % 6)));
    if (i % 10 == 0 && length1 == 12) {  // a neighbour: the last digit one step on
      b = a;
      b[11] = static_cast<char>(b[11] == '9' ? '8' : b[11] + 1);
    }
    const Calculation c = Between(a, b);
    ASSERT_TRUE(c.distanceKm && c.course) << a << "-" << b;
    const Reference ref = ReferenceFor(*CentreOf(a), *CentreOf(b));
    const std::string km = FormatGeneral(*c.distanceKm, kDistanceDigits);
    // Metres apart, the double reference keeps ten digits or so of the distance, no more.
    ASSERT_NEAR(std::strtod(km.c_str(), nullptr), ref.km, Tolerance(km, 7, 1e-10)) << a << "-" << b;
    // A bearing over metres depends on the reference's last digits; at the antipode every
    // direction is one, and 180 degrees apart the course is exactly north or south, where the
    // reference's atan2 of a rounded zero may go either way.
    const double apart = std::fabs(std::fmod(
        ToDegrees(LongitudeDifference(CentreOf(a)->longitude, CentreOf(b)->longitude)), 180));
    if (ref.km > 1 && ref.km < 20011.9 && apart != 0) {
      const std::string bearing = BearingText(*c.course);
      const double off = std::fabs(std::strtod(bearing.c_str(), nullptr) - ref.bearing);
      ASSERT_LE(std::min(off, 360 - off), Tolerance(bearing, 4, 1e-9)) << a << "-" << b;
    }
    ASSERT_EQ(FormatGeneral(*Between(b, a).distanceKm, 18), FormatGeneral(*c.distanceKm, 18));
    ASSERT_EQ(FormatGeneral(TrueDistanceKm(*CentreOf(a), *CentreOf(b)), 18),
              FormatGeneral(*c.distanceKm, 18));
  }
}

TEST(TrueCalculation, KeepsTheFixedDirectionsAndTheAntipode) {
  struct Row {
    const char* from;
    const char* to;
    const char* distance;
    const char* bearing;
  };
  const Row rows[] = {
      {"JO92", "JO91", "111.1775 km", "180*"},  // one meridian: south, north, the same cell
      {"JO91", "JO92", "111.1775 km", "0*"},
      {"JO92", "JO92", "0 km", "???"},
      // 0.5 N 1 E and 0.5 S 179 W: pi * 6370 km, every direction a great circle; north named.
      {"JJ00", "AI09", "20011.95 km", "0*"},
      // 180 degrees of longitude apart: over the nearer pole, exactly.
      {"CN12", "LE11", "19344.88 km", "180*"},  // 42.5 N 137 W to 48.5 S 43 E: 174 degrees
      {"LE11", "CN12", "19344.88 km", "180*"},
      {"CN12", "LE19", "19789.59 km", "0*"},  // to 40.5 S 43 E: 178 degrees over the north pole
      {"JO92LA12AB37", "JO92LA12AB38", "0.001930164 km", "0*"},  // 1/57600 degree north
      {"RO90", "AO00", "141.4309 km", "89.23*"},  // 179 E to 179 W, the short way over 180
  };
  for (const Row& row : rows) {
    const Calculation c = Between(row.from, row.to);
    EXPECT_EQ(DistanceText(*c.distanceKm, Unit::kKilometres), row.distance) << row.from;
    EXPECT_EQ(BearingText(*c.course), row.bearing) << row.from << " " << row.to;
  }
  const Calculation one = TrueCalculation({CentreOf("JO92"), std::nullopt});
  EXPECT_TRUE(one.valid[0]);
  EXPECT_FALSE(one.valid[1] || one.distanceKm || one.course);
}

// The window's pass and the distance alone give the same bits.
TEST(PassDistanceKm, IsThePasssDistance) {
  std::mt19937_64 random(22);
  for (int i = 0; i < 20000; ++i) {
    const std::string a = testing::RandomLocator(random), b = testing::RandomLocator(random);
    LabelTexts labels;
    const Calculation c = Recalculate(a, b, labels);
    ASSERT_EQ(Show(PassDistanceKm(a, b)), Show(*c.distanceKm)) << a << "-" << b;
  }
}

// Miles from the extended kilometres, rounded once to the shown digits: the expected texts are
// the pass's kilometres at 18 digits divided by 1.609344 or 1.852 in exact decimal arithmetic.
TEST(DistanceText, WritesMilesAndNauticalMiles) {
  struct Row {
    const char* from;
    const char* to;
    const char* km;
    const char* mi;
    const char* nmi;
  };
  const Row rows[] = {
      {"JO92LA", "KN23SW", "1022.592 km", "635.4095 mi", "552.1557 nmi"},
      {"IO91WM", "RO91WM", "8556.042 km", "5316.478 mi", "4619.893 nmi"},
      {"JO92LA", "JO91LA", "111.1776 km", "69.08258 mi", "60.03112 nmi"},
      {"AA00AA", "RR99XX", "20007.32 km", "12431.97 mi", "10803.09 nmi"},
      {"JO92LA", "JO92LA", "0 km", "0 mi", "0 nmi"},
  };
  for (const Row& row : rows) {
    LabelTexts labels;
    const Calculation c = Recalculate(row.from, row.to, labels);
    EXPECT_EQ(DistanceText(*c.distanceKm, Unit::kKilometres), row.km) << row.from;
    EXPECT_EQ(DistanceText(*c.distanceKm, Unit::kStatuteMiles), row.mi) << row.from;
    EXPECT_EQ(DistanceText(*c.distanceKm, Unit::kNauticalMiles), row.nmi) << row.from;
  }
  EXPECT_EQ(UnitNamed("nmi"), Unit::kNauticalMiles);
  EXPECT_FALSE(UnitNamed("NM").has_value());
}

}  // namespace
}  // namespace orvalgrid
