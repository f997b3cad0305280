// The almanac's own steps against published values; the whole day against an independent
// almanac is almanac_reference_test.py.
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/day.h"
#include "almanac/day_texts.h"
#include "almanac/path_almanac.h"
#include "almanac/sky.h"
#include "almanac/utc_time.h"

namespace orvalgrid::almanac {
namespace {

// The difference of two angles, -180 to 180.
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// The sun against the almanac: equinoxes and solstices of 2024 (their UTC minutes as published),
// and the equation of time at its extremes, +16 min 33 s about 3 November and -14 min 6 s about
// 11 February, which at 12:00 UTC put the sun that many quarter-degrees west or east.
TEST(AlmanacSun, MatchesTheAlmanac) {
  const struct {
    const char* time;
    double declination;
  } kTurns[] = {
      {"2024-03-20T03:06Z", 0},
      {"2024-06-20T20:51Z", 23.4362},
      {"2024-09-22T12:44Z", 0},
      {"2024-12-21T09:21Z", -23.4362},
  };
  for (const auto& turn : kTurns) {
    EXPECT_NEAR(SunAt(*ParseUtc(turn.time)).declination, turn.declination, 0.01) << turn.time;
  }
  EXPECT_NEAR(AngleDifference(SunAt(*ParseUtc("2024-11-03T12:00Z")).greenwichHourAngle, 0),
              (16 + 33 / 60.0) / 4, 0.04);
  EXPECT_NEAR(AngleDifference(SunAt(*ParseUtc("2024-02-11T12:00Z")).greenwichHourAngle, 0),
              -(14 + 6 / 60.0) / 4, 0.04);
}

// Meeus's worked example 47.a: the moon on 1992 April 12 at 0h dynamical time (JDE 2448724.5).
TEST(AlmanacMoon, MatchesTheWorkedExample) {
  const EclipticPlace moon = MoonEcliptic((2448724.5 - 2451545.0) / 36525);
  EXPECT_NEAR(moon.longitude, 133.162655, 1e-6);
  EXPECT_NEAR(moon.latitude, -3.229126, 1e-6);
  EXPECT_NEAR(moon.distanceKm, 368409.7, 0.1);
}

TEST(AlmanacTime, ReadsAndWritesUtc) {
  EXPECT_EQ(ParseUtc("1970-01-01T00:00Z"), 0);
  EXPECT_EQ(ParseUtc("2026-12-17T16:40Z"), 1797525600);
  EXPECT_EQ(ParseUtc("2026-12-17 16:40:30"), 1797525630);
  EXPECT_EQ(ParseUtc("2024-02-29T00:00"), 1709164800);
  EXPECT_EQ(UtcText(1797525630), "2026-12-17 16:40 UTC");
  EXPECT_EQ(UtcText(-1), "1969-12-31 23:59 UTC");
  for (const char* wrong : {"", "2026-12-17", "2026-12-17T16:40ZZ", "2023-02-29T00:00",
                            "2026-13-01T00:00", "2026-12-17T24:00", "2026-12-17T16:60",
                            "2026-12-17T16:4", "+026-12-17T16:40", "2026-12-17X16:40"}) {
    EXPECT_FALSE(ParseUtc(wrong).has_value()) << wrong;
  }
  EXPECT_EQ(ParseUtcDate("2026-12-17"), 1797465600);
  EXPECT_EQ(DayStart(1797525630), 1797465600);
  EXPECT_EQ(DayStart(-1), -86400);
  for (const char* wrong : {"2026-12-17T00:00", "2023-02-29", "2026-1-17", "17.12.2026"}) {
    EXPECT_FALSE(ParseUtcDate(wrong).has_value()) << wrong;
  }
}

// Times round to the nearest minute, degrees to the nearest tenth; a window that rounds to no
// minute is not shown.
TEST(AlmanacTexts, RoundToTheMinuteAndTheTenth) {
  EXPECT_EQ(ClockText(7 * 3600 + 12 * 60 + 29.9), "07:12");
  EXPECT_EQ(ClockText(7 * 3600 + 12 * 60 + 30), "07:13");
  EXPECT_EQ(ClockText(86400 - 20), "24:00");
  EXPECT_EQ(IntervalsText({{0, 13 * 60 + 10}, {5000, 5005}, {85680, 86400}}, " "),
            "00:00-00:13 23:48-24:00");
  EXPECT_EQ(IntervalsText({}, ", "), "");
  EXPECT_EQ(TenthsText(5.64), "5.6");
  EXPECT_EQ(TenthsText(-0.26), "-0.3");
  EXPECT_EQ(TenthsText(-0.04), "0.0");
  EXPECT_EQ(AzimuthText(359.97), "0.0");
  EXPECT_EQ(AzimuthText(123.45), "123.5");

  RiseSet sun;
  sun.up = true;
  EXPECT_EQ(SunriseAndSunsetTexts(sun), (std::array<std::string, 2>{"up all day", "up all day"}));
  sun.up = false;
  EXPECT_EQ(SunriseAndSunsetTexts(sun),
            (std::array<std::string, 2>{"down all day", "down all day"}));
  sun.set = 600;
  EXPECT_EQ(SunriseAndSunsetTexts(sun), (std::array<std::string, 2>{"none", "00:10"}));
  EXPECT_EQ(MoonriseAndMoonsetTexts({}), (std::array<std::string, 2>{"none", "none"}));
}

// The lines and fields of a path: the captions in order, and a grey line where dawn at one end
// meets dusk at the other.
TEST(AlmanacPath, GivesTheLinesAndFields) {
  const Ends ends = EndsOf("jo92la", "KN23");
  ASSERT_TRUE(ends.problems.empty());
  EXPECT_EQ(ends.locators[0], "JO92LA");
  EXPECT_NEAR(ends.places[1].latitude, 43.5, 1e-12);
  EXPECT_NEAR(ends.places[1].longitude, 25, 1e-12);
  EXPECT_EQ(EndsOf("JO92LA", "ZZ99").problems.size(), 1u);

  const SunDay sun = SunDayAt(*ParseUtcDate("2026-12-17"), ends.places);
  const std::vector<AlmanacLine> lines = SunLines(sun);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].caption, "Sunrise 1");
  EXPECT_EQ(lines[3].caption, "Sunset 2");
  EXPECT_EQ(lines[4].caption, "Grey line");
  EXPECT_EQ(lines[0].text.size(), 9u) << lines[0].text;  // "07:12 UTC"
  EXPECT_EQ(SunFields(sun).size(), static_cast<std::size_t>(kSunFields));

  const MoonDay moon = MoonDayAt(*ParseUtc("2026-12-17T16:40Z"), ends.places);
  const std::vector<AlmanacLine> moonLines = MoonLines(moon);
  ASSERT_EQ(moonLines.size(), 7u);
  EXPECT_EQ(moonLines[0].text.rfind("azimuth ", 0), 0u) << moonLines[0].text;
  EXPECT_EQ(moonLines[6].caption, "Moon window");
  EXPECT_EQ(MoonFields(moon).size(), static_cast<std::size_t>(kMoonFields));
}

// Near the poles: the sun up or down the whole day, and the common grey line of a white night.
TEST(AlmanacDay, KnowsThePolarDayAndNight) {
  const std::int64_t june = *ParseUtcDate("2026-06-21");
  const SunDay summer = SunDayAt(june, {LatLon{89, 0}, LatLon{-89, 0}});
  EXPECT_TRUE(summer.sun[0].up && !summer.sun[0].rise && !summer.sun[0].set);
  EXPECT_TRUE(!summer.sun[1].up && !summer.sun[1].rise && !summer.sun[1].set);
  EXPECT_TRUE(summer.greyLine.empty());
  // At 63 degrees north on midsummer the sun sets but the sky stays in civil twilight: the grey
  // line runs from sunset to sunrise, unbroken.
  const SunDay whiteNight = SunDayAt(june, {LatLon{63, 0}, LatLon{63, 0}});
  ASSERT_EQ(whiteNight.greyLine.size(), 2u);  // before sunrise and after sunset, both in the day
  EXPECT_EQ(whiteNight.greyLine[0].start, 0);
  EXPECT_EQ(whiteNight.greyLine[1].end, 86400);
  // The map's lines say the same, without a time where there is none.
  EXPECT_EQ(MapSunLines({LatLon{89, 0}, LatLon{-89, 0}}, {"JR", "AA"}, june + 3600),
            (std::array<std::string, 2>{"Sun: JR up all day; AA down all day",
                                        "Common grey line: none today or tomorrow (UTC)"}));
}

}  // namespace
}  // namespace orvalgrid::almanac
