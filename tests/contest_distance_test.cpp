// The IARU Region 1 contest distance: the rule's own example log, the whole kilometres that the
// rule's exact value lands on, and the precise settling against the extended computation.
#include "edi/contest_distance.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/random_locator.h"
#include "edi/precise_arc.h"

namespace orvalgrid {
namespace {

int Kilometres(const char* locator1, const char* locator2) {
  return ContestKilometres(*CentreOf(locator1), *CentreOf(locator2));
}

// Every scored QSO of the REG1TEST standard's example log, a 144 MHz log from JO65FR, with the
// points it claims.
TEST(ContestDistance, ScoresTheStandardsExampleLog) {
  const struct {
    const char* wwl;
    int points;
  } qsos[] = {
      {"JO65ER", 6},   {"JO42LT", 396}, {"JO55US", 48},  {"JO40XL", 608},  {"JO40QO", 606},
      {"JO42FB", 485}, {"JO53QP", 242}, {"JO31OF", 609}, {"JO44XS", 191},  {"JO53AO", 283},
      {"JO66HB", 39},  {"JO65FR", 1},   {"JO30FQ", 688}, {"JP70TO", 573},  {"IO87WI", 911},
      {"KO29FX", 851}, {"KP20LG", 891}, {"JO59FV", 479}, {"JO89IJ", 480},  {"JP80UE", 585},
      {"JO44UP", 213}, {"JO68MB", 262}, {"KP01VJ", 830}, {"IP62OA", 1302},
  };
  for (const auto& qso : qsos) EXPECT_EQ(Kilometres("JO65FR", qso.wwl), qso.points) << qso.wwl;
}

// Where the exact distance is a whole number of kilometres, the rule truncates it and adds 1:
// a computed value a hair below would score one less.
TEST(ContestDistance, TruncatesTheExactValue) {
  const struct {
    const char* locator1;
    const char* locator2;
    int km;
  } rows[] = {
      {"JO65FR", "JO66FX", 140},    // one meridian, 1.25 degrees apart: exactly 139 km
      {"JO66FX", "JO65FR", 140},    // either way round
      {"JA50FA", "JA51FG", 140},    // the same near the pole, where a computed arc falls short
      {"JO65FR", "JO65FS", 5},      // the next sub-square north: 2.5 minutes, 4.63 km
      {"JO65FR", "JO65GR", 6},      // and east: 5 minutes at 55.7 degrees north, 5.22 km
      {"JO65FR", "AD64FG", 20017},  // antipodes: 180 degrees, exactly 20016 km
      {"JO65FR", "AD64FF", 20012},  // over the pole, 180 degrees of longitude apart
      {"AA00AA", "AA00AA", 1},      // one place
  };
  for (const auto& row : rows)
    EXPECT_EQ(Kilometres(row.locator1, row.locator2), row.km)
        << row.locator1 << " " << row.locator2;
}

// The precise computation agrees with the extended one wherever that one is clear of a whole
// kilometre: so the settling, on this build's arithmetic, computes the same distance.
TEST(ContestDistance, SettlesAsTheExtendedComputationDecides) {
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 20000; ++i) {
    const GridCentre a = *CentreOf(testing::RandomLocator(random));
    const GridCentre b = *CentreOf(testing::RandomLocator(random));
    const ExactDegrees difference = LongitudeDifference(a.longitude, b.longitude);
    if (difference.numerator == 0 || difference.numerator == 180 * difference.denominator) continue;
    EXPECT_EQ(PreciseWholeKilometres(a, b) + 1, ContestKilometres(a, b));
  }
}

}  // namespace
}  // namespace orvalgrid
