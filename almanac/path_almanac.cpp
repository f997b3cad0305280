/*
 * Puts the sun and moon at a path's two ends into words, in three shapes: captioned lines, bare
 * batch fields and the two lines under a map. EndsOf and EndsToPlace prepare the ends, and their
 * problems have to be looked at before the places are used. The sun and moon functions for lines
 * and fields only format a day already worked out, while MapSunLines works out its own through
 * SunDayAt. Index 0 is the first end throughout, and the captions number it 1.
 */
#include "almanac/path_almanac.h"

#include <algorithm>

#include "almanac/angles.h"
#include "almanac/day_texts.h"
#include "almanac/utc_time.h"
#include "calc/problem_text.h"

namespace orvalgrid::almanac {
namespace {

constexpr std::string_view kUtc = " UTC";

// "07:12 UTC" for a time, the text as it is for the others ("none", "up all day").
std::string TimeOfDay(const std::string& text) {
  // The colon alone tells a clock time from words, so the wordings for days without an event must
  // not contain one.
  return text.find(':') != std::string::npos ? text + std::string(kUtc) : text;
}

// The four times of two ends, rise and set each, under their captions.
void AppendEvents(const std::array<std::array<std::string, 2>, 2>& times,
                  std::array<std::string_view, 2> captions, std::vector<AlmanacLine>& lines) {
  for (int end = 0; end < 2; ++end) {
    for (int event = 0; event < 2; ++event) {
      lines.push_back({std::string(captions[event]) + " " + std::to_string(end + 1),
                       TimeOfDay(times[end][event])});
    }
  }
}

// A locator as an end: upper-cased, its true centre, or what is wrong with it.
void TakeLocator(std::string_view text, int end, Ends& ends) {
  UpperCaseInto(text, ends.locators[end]);
  // An empty problem is the only guard before CentreOf's result is dereferenced, so the two must
  // agree on what a valid locator is. After a problem the place keeps its default and the other
  // end is still taken, so both can be reported.
  if (std::string problem = LocatorProblem(ends.locators[end]); !problem.empty()) {
    ends.problems.push_back(std::move(problem));
  } else {
    ends.places[end] = ToLatLon(*CentreOf(ends.locators[end]));
  }
}

std::string DirectionText(const Horizontal& seen) {
  return "azimuth " + AzimuthText(seen.azimuth) + "*, elevation " + TenthsText(seen.altitude) + "*";
}

}  // namespace

Ends EndsOf(std::string_view locator1, std::string_view locator2) {
  Ends ends;
  TakeLocator(locator1, 0, ends);
  TakeLocator(locator2, 1, ends);
  return ends;
}

Ends EndsToPlace(std::string_view locator, const GridCentre& place, std::string label) {
  Ends ends;
  TakeLocator(locator, 0, ends);
  // The label is stored as given, neither upper-cased nor checked, so a problem can only concern
  // the first end.
  ends.locators[1] = std::move(label);
  ends.places[1] = ToLatLon(place);
  return ends;
}

std::vector<AlmanacLine> SunLines(const SunDay& day) {
  std::vector<AlmanacLine> lines;
  AppendEvents({SunriseAndSunsetTexts(day.sun[0]), SunriseAndSunsetTexts(day.sun[1])},
               {"Sunrise", "Sunset"}, lines);
  lines.push_back({"Grey line", IntervalsText(day.greyLine, ", ")});
  return lines;
}

std::vector<AlmanacLine> MoonLines(const MoonDay& day) {
  std::vector<AlmanacLine> lines;
  for (int end = 0; end < 2; ++end) {
    lines.push_back({"Moon " + std::to_string(end + 1), DirectionText(day.now[end])});
  }
  AppendEvents({MoonriseAndMoonsetTexts(day.moon[0]), MoonriseAndMoonsetTexts(day.moon[1])},
               {"Moonrise", "Moonset"}, lines);
  lines.push_back({"Moon window", IntervalsText(day.window, ", ")});
  return lines;
}

std::vector<std::string> SunFields(const SunDay& day) {
  std::vector<std::string> fields;
  for (const RiseSet& sun : day.sun) {
    for (std::string& text : SunriseAndSunsetTexts(sun)) fields.push_back(std::move(text));
  }
  // Two ends with two times each, and this field, make the 5 of kSunFields.
  fields.push_back(IntervalsText(day.greyLine, " "));
  return fields;
}

std::vector<std::string> MoonFields(const MoonDay& day) {
  std::vector<std::string> fields;
  for (const Horizontal& seen : day.now) {
    fields.push_back(AzimuthText(seen.azimuth));
    fields.push_back(TenthsText(seen.altitude));
  }
  // Both ends' directions come before any times: 4 of those, 4 times and 1 window field make the 9
  // of kMoonFields.
  for (const RiseSet& moon : day.moon) {
    for (std::string& text : MoonriseAndMoonsetTexts(moon)) fields.push_back(std::move(text));
  }
  fields.push_back(IntervalsText(day.window, " "));
  return fields;
}

std::array<std::string, 2> MapSunLines(const std::array<LatLon, 2>& places,
                                       const std::array<std::string, 2>& labels,
                                       std::int64_t time) {
  const std::int64_t today = DayStart(time);
  const SunDay day = SunDayAt(today, places);
  std::string sun = "Sun:";
  bool timed = false;  // whether a time was written, which " UTC" then ends
  for (int end = 0; end < 2; ++end) {
    sun += (end == 0 ? " " : "; ") + labels[end];
    const RiseSet& events = day.sun[end];
    if (!events.rise && !events.set) {
      sun += events.up ? " up all day" : " down all day";
      continue;
    }
    timed = true;
    if (events.rise) sun += " rises " + ClockText(*events.rise);
    if (events.rise && events.set) sun += ",";
    if (events.set) sun += " sets " + ClockText(*events.set);
  }
  if (timed) sun += " UTC";

  std::string grey = "Common grey line: none today or tomorrow (UTC)";
  for (const std::int64_t start : {today, today + static_cast<std::int64_t>(kSecondsPerDay)}) {
    const Intervals windows = start == today ? day.greyLine : SunDayAt(start, places).greyLine;
    // Seconds into the day being searched: at 16:40 this is 60000 for today and 60000 - 86400 =
    // -26400 for tomorrow, so tomorrow's windows all count as ahead.
    const double now = static_cast<double>(time - start);
    const auto next = std::find_if(windows.begin(), windows.end(), [&](const Interval& window) {
      // Testing the end rather than the start keeps a window that is already on. The first match
      // is the next window only while they stand in order of time.
      return window.end > now && !IntervalsText({window}, "").empty();
    });
    if (next != windows.end()) {
      grey = "Next common grey line: " + UtcText(start).substr(0, 10) + " " +
             IntervalsText({*next}, "") + " UTC";
      break;
    }
  }
  return {sun, grey};
}

}  // namespace orvalgrid::almanac
