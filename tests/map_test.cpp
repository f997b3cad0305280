// The great-circle map's geometry: the path against the tool's bearing and QRB, the cutting of
// rings at the antipode and across the date line, the sun against almanac values, UTC times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "calc/pass.h"
#include "calc/random_locator.h"
#include "map/contact_dots.h"
#include "map/draw_map.h"
#include "map/land.h"
#include "map/pair_map.h"
#include "map/svg.h"

namespace orvalgrid {
namespace {

constexpr double kPi = std::numbers::pi;

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The longest segment of a curve, closing segment included or not.
double LongestSegment(const Polyline& points, bool closed) {
  double longest = 0;
  for (std::size_t i = 0; i + 1 < points.size() + (closed ? 1 : 0); ++i) {
    longest = std::max(longest, Distance(points[i], points[(i + 1) % points.size()]));
  }
  return longest;
}

// A spherical triangle's area (Van Oosterom and Strackee), to check the areas the cutting
// decides sides by.
double TriangleArea(const Vec3& a, const Vec3& b, const Vec3& c) {
  return 2 * std::atan2(std::abs(Dot(a, Cross(b, c))), 1 + Dot(a, b) + Dot(b, c) + Dot(c, a));
}

const Shape& ShapeOf(const Picture& picture, Ink ink) {
  for (const Shape& shape : picture.shapes) {
    if (shape.ink == ink) return shape;
  }
  throw std::runtime_error("no shape of that ink");
}

// The projection of the disc of radius pi * 6370 around (0, 0): a pixel is a kilometre.
Projection KilometreProjection(const LatLon& centre) {
  return Projection(centre, {0, 0}, kPi * 6370);
}

TEST(MapProjection, KeepsDistancesAndBearingsFromTheCentre) {
  const Projection projection = KilometreProjection({52, 17});
  // Due north 10 degrees of arc: 10/180 of the way to the rim, straight up.
  const Point north = projection.Project(UnitVector({62, 17}));
  EXPECT_NEAR(north.x, 0, 1e-9);
  EXPECT_NEAR(north.y, -6370 * 10 * kDegree, 1e-6);
  // The north pole: 38 degrees up; the south pole: 142 degrees down.
  EXPECT_NEAR(projection.Project(UnitVector({90, 0})).y, -6370 * 38 * kDegree, 1e-6);
  EXPECT_NEAR(projection.Project(UnitVector({-90, 0})).y, 6370 * 142 * kDegree, 1e-6);
  // Close to the antipode, at the rim.
  const Point nearAntipode = projection.Project(UnitVector({-52 + 1e-7, -163}));
  EXPECT_NEAR(std::hypot(nearAntipode.x, nearAntipode.y), kPi * 6370, 1e-3);
}

TEST(MapPath, LeavesAtTheToolsBearingAndEndsAtItsDistance) {
  std::mt19937_64 random(21);
  for (int i = 0; i < 300; ++i) {
    const std::string from = testing::RandomLocator(random), to = testing::RandomLocator(random);
    const MapContent content = PairMapContent(from, to, Unit::kKilometres, std::nullopt);
    const Picture picture = DrawMap(content, 800, 860);
    LabelTexts labels;
    Recalculate(from, to, labels);
    const double km = std::stod(*labels[kDistance]);
    const double bearing = std::stod(*labels[kBearing]);
    if (km == 0) continue;
    const Polyline& rim = ShapeOf(picture, Ink::kRim).paths.at(0);
    const Polyline& path = ShapeOf(picture, Ink::kShortPath).paths.at(0);
    const Point centre = path.front(), end = path.back();
    const double radius = Distance(centre, rim.front());
    SCOPED_TRACE(from + " " + to);
    // The true centres lie within metres of the window's; the texts are rounded.
    EXPECT_NEAR(Distance(centre, end) / radius * kPi * 6370, km, 0.05);
    if (km > 1) {
      const double azimuth = std::atan2(end.x - centre.x, centre.y - end.y) / kDegree;
      EXPECT_NEAR(std::remainder(azimuth - bearing, 360), 0, 0.06);
    }
  }
}

// The antipode's image is the whole rim: rings around it, through it and across the date line
// must come out closed, on the right side, and never cross the disc.
TEST(MapCutting, RingAroundTheAntipodeHoldsTheRim) {
  const Projection projection = KilometreProjection({52, 17});
  std::vector<Vec3> square;
  for (const auto& [lat, lon] : {std::pair{-57, -168}, {-57, -158}, {-47, -158}, {-47, -168}}) {
    square.push_back(UnitVector({double(lat), double(lon)}));
  }
  const TracedRing traced = TraceRing(projection, square);
  // The curve runs round near the rim: what it encloses is all the earth but the square.
  const double squareArea =
      TriangleArea(square[0], square[1], square[2]) + TriangleArea(square[0], square[2], square[3]);
  EXPECT_NEAR(traced.enclosedArea, 4 * kPi - squareArea, 1e-3);
  for (const Point& p : traced.points) EXPECT_GT(std::hypot(p.x, p.y), 0.93 * kPi * 6370);
  EXPECT_LT(LongestSegment(traced.points, true), 0.05 * kPi * 6370);
}

TEST(MapCutting, RingAcrossTheDateLineStaysWhole) {
  const Projection projection = KilometreProjection({10, 20});
  std::vector<Vec3> square;
  for (const auto& [lat, lon] : {std::pair{10, 170}, {10, -170}, {30, -170}, {30, 170}}) {
    square.push_back(UnitVector({double(lat), double(lon)}));
  }
  const TracedRing traced = TraceRing(projection, square);
  const double area =
      TriangleArea(square[0], square[1], square[2]) + TriangleArea(square[0], square[2], square[3]);
  EXPECT_NEAR(traced.enclosedArea, area, 1e-4);
  EXPECT_LT(LongestSegment(traced.points, true), 0.05 * kPi * 6370);
}

TEST(MapCutting, EdgeByTheAntipodeFollowsTheRimOrBreaksALine) {
  // The centre's antipode is (-10, -160). An edge along a meridian a millionth of a degree
  // from it is followed round, close to the rim; one a million times closer is taken as passing
  // through it: a line breaks there, a ring goes along the rim.
  const Projection projection = KilometreProjection({10, 20});
  const double rim = kPi * 6370;
  for (const double offset : {1e-6, 1e-12}) {
    SCOPED_TRACE(offset);
    const std::vector<Vec3> edge = {UnitVector({-16, -160 + offset}),
                                    UnitVector({-5, -160 + offset})};
    const std::vector<Polyline> pieces = TraceLine(projection, edge);
    for (const Polyline& piece : pieces) EXPECT_LT(LongestSegment(piece, false), 0.05 * rim);
    ASSERT_EQ(pieces.size(), offset < 1e-9 ? 2u : 1u);
    if (pieces.size() == 2) {
      EXPECT_NEAR(std::hypot(pieces[0].back().x, pieces[0].back().y), rim, 1e-6);
      EXPECT_NEAR(std::hypot(pieces[1].front().x, pieces[1].front().y), rim, 1e-6);
    }

    std::vector<Vec3> triangle = edge;
    triangle.push_back(UnitVector({-10, -150}));
    const TracedRing ring = TraceRing(projection, triangle);
    EXPECT_LT(LongestSegment(ring.points, true), 0.05 * rim);
    // The triangle's own side is the small one, away from the antipode.
    EXPECT_NEAR(ring.enclosedArea, TriangleArea(triangle[0], triangle[1], triangle[2]), 1e-4);
  }
}

TEST(MapCutting, NoLandOrGraticuleLineCrossesTheDisc) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 40; ++i) {
    const std::string centre = testing::RandomLocator(random);
    const Picture picture = DrawMap(
        PairMapContent(centre, testing::RandomLocator(random), Unit::kKilometres, 1798000000), 600,
        650);
    const double radius = Distance(ShapeOf(picture, Ink::kShortPath).paths[0].front(),
                                   ShapeOf(picture, Ink::kRim).paths[0].front());
    SCOPED_TRACE(centre);
    for (const Ink ink : {Ink::kLand, Ink::kNightSea, Ink::kGraticule}) {
      for (const Polyline& path : ShapeOf(picture, ink).paths) {
        EXPECT_LT(LongestSegment(path, ShapeOf(picture, ink).filled), 0.05 * radius);
      }
    }
  }
}

TEST(MapLand, TakesTheSmallerSideOfEveryRing) {
  // Seen from anywhere, the land covers the same share of the sphere: 29% of the earth is land,
  // less the lakes and inland seas cut out.
  for (const LatLon centre :
       {LatLon{52, 17}, LatLon{-41.5, 174.7}, LatLon{-89, 0}, LatLon{0, 180}}) {
    const Projection projection = KilometreProjection(centre);
    double land = 0;
    for (const std::vector<Vec3>& ring : LandRings()) {
      const double enclosed = TraceRing(projection, ring).enclosedArea;
      land += std::min(enclosed, 4 * kPi - enclosed);
    }
    EXPECT_NEAR(land / (4 * kPi), 0.29, 0.01) << centre.latitude << " " << centre.longitude;
  }
}

// Contacts on one spot of the picture are one dot, the first one's; contacts met before the
// centre is known are placed when it is. However many contacts, the dots are no more than the
// spots of the disc, and the SVG of a map of them at the tool's default size stays small.
TEST(MapContactDots, OneDotForEachSpot) {
  constexpr int kWidth = 800;
  const LatLon centre{52.02, 18.95};
  const LatLon near{43.9, 25.5}, nearer{43.9001, 25.5001}, far{-33.85, 151.2};
  ContactDots dots(kWidth, 1);
  dots.Add(near);
  dots.Add(nearer);  // not the same position: both kept until the centre is known
  dots.Add(near);
  ASSERT_EQ(dots.Dots().size(), 2u);
  dots.Centre(centre);
  dots.Add(far);
  dots.Add(nearer);
  EXPECT_EQ(dots.Contacts(), 5u);
  ASSERT_EQ(dots.Dots().size(), 2u);
  EXPECT_EQ(dots.Dots()[0].latitude, near.latitude);
  EXPECT_EQ(dots.Dots()[1].latitude, far.latitude);

  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 500000; ++i) {
    dots.Add({std::asin(unit(random)) / kDegree, 180 * unit(random)});
  }
  const Projection projection = MapProjection(centre, kWidth, 1);
  const double spot = ContactDotWidth(kWidth);
  const double disc = kPi * std::pow(projection.Radius() / spot + 2, 2);
  EXPECT_LT(static_cast<double>(dots.Dots().size()), disc);
  for (const LatLon& dot : dots.Dots()) {
    const Point at = projection.Project(UnitVector(dot));
    ASSERT_LE(Distance(at, projection.Disc()), projection.Radius() + 1e-9);
  }
  MapContent content;
  content.centre = MapMark{centre, "JO92LA"};
  content.contacts = dots.Dots();
  content.caption = {"JO92LA: 500005 contacts"};
  EXPECT_LT(SvgOf(DrawMapOfWidth(content, kWidth)).size(), std::size_t{2} << 20);
}

// Two maps in one page keep their ids apart, and each refers only to its own.
TEST(MapSvg, IdsArePrefixedPerMap) {
  const auto ids = [](const std::string& svg) {
    std::vector<std::string> found;
    for (std::size_t at = svg.find("id=\""); at != std::string::npos;
         at = svg.find("id=\"", at + 1)) {
      found.push_back(svg.substr(at + 4, svg.find('"', at + 4) - at - 4));
    }
    return found;
  };
  const std::string a =
      SvgOf(DrawMapOfWidth(PairMapContent("JO92LA", "KN23SW", Unit::kKilometres, 1797525600), 640));
  const std::string b =
      SvgOf(DrawMapOfWidth(PairMapContent("JO92LA", "FN31PR", Unit::kKilometres, 1797525600), 640));
  const std::vector<std::string> idsA = ids(a), idsB = ids(b);
  ASSERT_EQ(idsA.size(), 3u);  // title, description, night
  for (const std::string& id : idsA) {
    EXPECT_EQ(b.find(id), std::string::npos) << id;
  }
  for (const std::string& svg : {a, b}) {
    const std::vector<std::string> own = ids(svg);
    EXPECT_NE(svg.find("aria-labelledby=\"" + own[0] + " " + own[1] + "\""), std::string::npos);
    EXPECT_NE(svg.find("url(#" + own[2] + ")"), std::string::npos);
  }
}

TEST(MapContent, ShowsWhatIsValid) {
  const MapContent both = PairMapContent("JO92LA", "KN23SW", Unit::kKilometres, 1797525600);
  ASSERT_TRUE(both.centre && both.target);
  EXPECT_EQ(both.caption.at(0), "JO92LA to KN23SW: QRB 1022.592 km, bearing 148.9*");
  EXPECT_EQ(both.caption.at(1), "Grey line: night at 2026-12-17 16:40 UTC");
  // Grids of four characters, as the digital modes send them: the caption says where from.
  EXPECT_EQ(PairMapContent("JO62", "FN20", Unit::kKilometres, std::nullopt).caption.at(0),
            "JO62 to FN20: QRB 6437.188 km, bearing 296.2* between the true centres of the cells");
  const MapContent second = PairMapContent("JO9   ", "KN23SW", Unit::kKilometres, std::nullopt);
  ASSERT_TRUE(second.centre);
  EXPECT_EQ(second.centre->label, "KN23SW");
  EXPECT_FALSE(second.target);
  const MapContent none = PairMapContent("      ", "KN2   ", Unit::kKilometres, std::nullopt);
  EXPECT_FALSE(none.centre);
  // An empty disc: the paper, the sea and the rim, its ticks; no land.
  const Picture empty = DrawMap(none, 300, 340);
  for (const Shape& shape : empty.shapes) EXPECT_NE(shape.ink, Ink::kLand);
}

}  // namespace
}  // namespace orvalgrid
