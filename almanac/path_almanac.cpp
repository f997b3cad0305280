#include "almanac/path_almanac.h"

#include "almanac/day_texts.h"
#include "calc/grid.h"
#include "calc/pair_texts.h"

namespace orvalgrid::almanac {
namespace {

constexpr std::string_view kUtc = " UTC";

// "07:12 UTC" for a time, the text as it is for the others ("none", "up all day").
std::string TimeOfDay(const std::string& text) {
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

std::string DirectionText(const Horizontal& seen) {
  return "azimuth " + AzimuthText(seen.azimuth) + "*, elevation " + TenthsText(seen.altitude) + "*";
}

}  // namespace

Ends EndsOf(std::string_view locator1, std::string_view locator2) {
  Ends ends;
  AppendLocatorProblems(locator1, locator2, ends.problems);
  const std::array<std::string_view, 2> locators = {locator1, locator2};
  for (int i = 0; i < 2; ++i) {
    UpperCaseInto(locators[i], ends.locators[i]);
    if (const std::optional<GridCentre> centre = CentreOf(ends.locators[i])) {
      ends.places[i] = {InDouble(centre->latitude), InDouble(centre->longitude)};
    }
  }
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
  fields.push_back(IntervalsText(day.greyLine, " "));
  return fields;
}

std::vector<std::string> MoonFields(const MoonDay& day) {
  std::vector<std::string> fields;
  for (const Horizontal& seen : day.now) {
    fields.push_back(AzimuthText(seen.azimuth));
    fields.push_back(TenthsText(seen.altitude));
  }
  for (const RiseSet& moon : day.moon) {
    for (std::string& text : MoonriseAndMoonsetTexts(moon)) fields.push_back(std::move(text));
  }
  fields.push_back(IntervalsText(day.window, " "));
  return fields;
}

}  // namespace orvalgrid::almanac
