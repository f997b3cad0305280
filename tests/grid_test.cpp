// Locators of any length and positions, both ways, against values worked out by hand from the
// grid's definition (a field 20 by 10 degrees, a square 2 by 1, a subsquare 5 by 2.5 minutes, an
// extended square 30 by 15 seconds, an extended subsquare 1.25 by 0.625 seconds).
#include "calc/grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/long_path.h"
#include "extended/extended.h"

namespace orvalgrid {
namespace {

ExactDegrees Degrees(long long numerator, long long denominator = 1) {
  return {numerator, denominator};
}

TEST(LocatorOf, FindsTheCellThatHoldsThePoint) {
  struct Row {
    ExactDegrees latitude, longitude;
    int length;
    const char* locator;
  };
  const Row rows[] = {
      // 52* 1' N, 18* 57' E: field J (0 to 20 E), O (50 to 60 N); square 9, 2; subsquare L
      // (18* 55' to 19*), A (52* to 52* 2.5'); 1' is 60'' into it: extended square 4 (four
      // 15'' steps), extended subsquare A.
      {Degrees(52 * 60 + 1, 60), Degrees(18 * 60 + 57, 60), 10, "JO92LA44AA"},
      {Degrees(52 * 60 + 1, 60), Degrees(18 * 60 + 57, 60), 6, "JO92LA"},
      {Degrees(-3385, 100), Degrees(1512, 10), 6, "QF56OD"},  // Sydney: 331.2 E of 180 W
      {Degrees(0), Degrees(0), 10, "JJ00AA00AA"},
      // Edges: a point on an edge lies in the cell north or east of it; the far edges, which
      // have none, in the last cell.
      {Degrees(52), Degrees(18), 6, "JO92AA"},
      {Degrees(51999999, 1000000), Degrees(18), 6, "JO91AX"},
      {Degrees(90), Degrees(180), 10, "RR99XX99XX"},
      {Degrees(-90), Degrees(-180), 10, "AA00AA00AA"},
      {Degrees(-90), Degrees(-180), 2, "AA"},
      {Degrees(89999999, 1000000), Degrees(179999999, 1000000), 4, "RR99"},
      {Degrees(-1, 5760), Degrees(-1, 2880), 10, "II99XX99XX"},  // just south-west of 0, 0
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocatorOf(row.latitude, row.longitude, row.length), row.locator);
  }
}

TEST(CentreOf, IsTheTrueCentreOfTheCell) {
  struct Row {
    const char* locator;
    const char* latitude;
    const char* longitude;
  };
  const Row rows[] = {
      {"AA", "-85.000000", "-170.000000"},
      {"RR", "85.000000", "170.000000"},
      {"JJ00", "0.500000", "1.000000"},
      {"jo92la", "52.020833", "18.958333"},  // 52 + 1/48; 18 + 11/12 + 1/24
      {"JO92LA12AB", "52.008594", "18.925174"},
      {"AA00AA00AA", "-89.999913", "-179.999826"},    // half of 1/5760 and of 1/2880
      {"AA00AA00AA00", "-89.999991", "-179.999983"},  // half of 1/57600 and of 1/28800
      {"rr99xx99xx99", "89.999991", "179.999983"},
  };
  for (const Row& row : rows) {
    const auto centre = CentreOf(row.locator);
    ASSERT_TRUE(centre.has_value()) << row.locator;
    EXPECT_EQ(SixDecimals(centre->latitude), row.latitude) << row.locator;
    EXPECT_EQ(SixDecimals(centre->longitude), row.longitude) << row.locator;
  }
  for (const char* bad : {"", "J", "JO9", "JO92LA1", "SA", "JOA2", "JO92LY", "JO92LA1A",
                          "JO92LA12AY", "JO92LA12AB0X", "JO92LA12AB0", "JO92LA12AB0012"}) {
    EXPECT_FALSE(CentreOf(bad).has_value()) << bad;
  }
}

// The locator of a locator's centre is the locator, at every length: over a large random sample
// and over every cell along the grid's edges.
TEST(CentreOf, LeadsBackToItsLocator) {
  const auto roundTrip = [](const std::string& locator) {
    const auto centre = CentreOf(locator);
    ASSERT_TRUE(centre.has_value()) << locator;
    EXPECT_EQ(LocatorOf(centre->latitude, centre->longitude, static_cast<int>(locator.size())),
              locator);
  };
  constexpr char kFirst[] = {'A', 'A', '0', '0', 'A', 'A', '0', '0', 'A', 'A', '0', '0'};
  constexpr int kCount[] = {18, 18, 10, 10, 24, 24, 10, 10, 24, 24, 10, 10};
  std::mt19937_64 random(14);
  for (int i = 0; i < 200000; ++i) {
    std::string locator;
    const int length = 2 * (1 + static_cast<int>(random() % 6));
    for (int p = 0; p < length; ++p) {
      locator += static_cast<char>(kFirst[p] + static_cast<int>(random() % kCount[p]));
    }
    roundTrip(locator);
  }
  for (int length = 2; length <= kMaxLocatorLength; length += 2) {
    for (int p = 0; p < length; ++p) {
      for (int n = 0; n < kCount[p]; ++n) {
        for (const bool last : {false, true}) {  // every other position at its first or last
          std::string locator;
          for (int q = 0; q < length; ++q) {
            locator += static_cast<char>(kFirst[q] + (q == p ? n : last ? kCount[q] - 1 : 0));
          }
          roundTrip(locator);
        }
      }
    }
  }
}

// A log's VUCC_GRIDS: two or four adjacent cells, and the point on their shared edge or corner.
TEST(CentreOfBlock, IsTheSharedEdgeOrCorner) {
  struct Row {
    std::vector<std::string_view> locators;
    const char* latitude;  // empty: not a block
    const char* longitude;
  };
  const Row rows[] = {
      // FN31 and FN32: 74 to 72 W, 41 to 42 and 42 to 43 N.
      {{"FN31", "FN32"}, "42.000000", "-73.000000"},
      {{"fn32", "FN31"}, "42.000000", "-73.000000"},
      {{"JO92", "KO02"}, "52.500000", "20.000000"},  // side by side
      {{"JO92", "JO93", "KO02", "KO03"}, "53.000000", "20.000000"},
      {{"KO03", "JO92", "KO02", "JO93"}, "53.000000", "20.000000"},
      {{"JO92LA", "JO92LB"}, "52.041667", "18.958333"},
      // Across the 180th meridian: 178 E to 180 and 180 to 178 W.
      {{"RO90", "AO00"}, "50.500000", "180.000000"},
      {{"AO00", "AO01", "RO90", "RO91"}, "51.000000", "180.000000"},
      {{"JO92", "JO94"}, "", ""},
      {{"JO92", "JO92"}, "", ""},
      {{"JO92", "KO03"}, "", ""},  // corner to corner, two only
      {{"JO92", "JO93", "KO02"}, "", ""},
      {{"JO92", "JO93", "KO02", "KO02"}, "", ""},
      {{"JO92", "JO93LA"}, "", ""},
      {{"JO92", "JO9"}, "", ""},
  };
  for (const Row& row : rows) {
    const std::optional<GridCentre> middle = CentreOfBlock(row.locators);
    const std::string where = std::string(row.locators[0]) + "," + std::string(row.locators[1]);
    if (*row.latitude == '\0') {
      EXPECT_FALSE(middle.has_value()) << where;
      continue;
    }
    ASSERT_TRUE(middle.has_value()) << where;
    EXPECT_EQ(SixDecimals(middle->latitude), row.latitude) << where;
    EXPECT_EQ(SixDecimals(middle->longitude), row.longitude) << where;
  }
}

TEST(LongitudeDifference, GoesTheShortWayRound) {
  struct Row {
    ExactDegrees from, to;
    const char* difference;
  };
  const Row rows[] = {
      {Degrees(170), Degrees(-170), "20.000000"},
      {Degrees(-170), Degrees(170), "-20.000000"},
      {Degrees(0), Degrees(180), "180.000000"},
      {Degrees(0), Degrees(-180), "180.000000"},  // half a turn either way: (-180, 180]
      {Degrees(-1, 3), Degrees(1, 7), "0.476190"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SixDecimals(LongitudeDifference(row.from, row.to)), row.difference);
  }
}

TEST(SixDecimals, RoundsHalfAwayFromZero) {
  EXPECT_EQ(SixDecimals(Degrees(-1, 24)), "-0.041667");
  EXPECT_EQ(SixDecimals(Degrees(1, 2000000)), "0.000001");
  EXPECT_EQ(SixDecimals(Degrees(-1, 2000000)), "-0.000001");
  EXPECT_EQ(SixDecimals(Degrees(-1, 3000000)), "0.000000");
  EXPECT_EQ(SixDecimals(ExactOf(FromDecimal("52.0208"))), "52.020800");
  EXPECT_EQ(SixDecimals(ExactOf(FromInt(0))), "0.000000");
  EXPECT_EQ(SixDecimals(ExactOf(-FromDecimal("0.5"))), "-0.500000");
}

TEST(LongPath, IsTheRestOfTheCircleTurnedRound) {
  struct Row {
    const char* from;
    const char* to;
    const char* distance;
    const char* bearing;
  };
  const Row rows[] = {
      // 2 * pi * 6370 = 40023.8904 km less the short path's 1022.592 km; 148.9* plus 180.
      {"JO92LA", "KN23SW", "39001.3 km", "328.9*"},
      {"KN23SW", "JO92LA", "39001.3 km", "153.8*"},  // 333.8* turned round, below 360
      {"JO92LA", "JO91LA", "39912.71 km", "0*"},     // due south the short way
      {"JO91LA", "JO92LA", "39912.71 km", "180*"},
      {"JO92LA", "JO92LA", "40023.89 km", "???"},
      {"JO92LA", "ZZ99ZZ", "", ""},
      {"JO92LA", "KN23S", "", ""},
  };
  for (const Row& row : rows) {
    LabelTexts labels;
    const LongPathTexts texts = LongPath(Recalculate(row.from, row.to, labels), Unit::kKilometres);
    EXPECT_EQ(texts.distance, row.distance) << row.from << " " << row.to;
    EXPECT_EQ(texts.bearing, row.bearing) << row.from << " " << row.to;
  }
}

}  // namespace
}  // namespace orvalgrid
