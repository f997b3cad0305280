/*
 * Draws a great-circle map as SVG, writes it to the file named or the stream given, and turns each
 * outcome into an exit status. A pair goes straight from checked locators to content to picture. A
 * log goes through WriteMapOfLog, which keeps the order of the steps and handles the files, while
 * its caller passes in how records become content. WriteLogMap is such a caller: its two callbacks
 * share the country data, which one loads and the other looks up.
 */
#include "cli/map_output.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/pair_texts.h"
#include "cli/call.h"
#include "cli/log_input.h"
#include "cli/output_file.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "map/log_map.h"
#include "map/pair_map.h"
#include "map/svg.h"

namespace orvalgrid {
namespace {

// Writes the picture to the file named, which takes its target's place only once complete, or
// to out.
bool WriteSvg(const MapContent& content, const MapOptions& options, std::FILE* out,
              std::FILE* err) {
  // The picture is complete in memory before the destination is opened, so no output file is made
  // until there is something to put in it.
  const std::string svg = SvgOf(DrawMapOfWidth(content, options.width));
  Destination destination(options.output, out);
  if (!destination.Opened(err)) return false;
  Put(destination.Stream(), svg);
  return destination.Finish(err);
}

}  // namespace

int WritePairMap(std::string_view locator1, std::string_view locator2, const MapOptions& options,
                 std::FILE* out, std::FILE* err) {
  std::vector<std::string> problems;
  AppendLocatorProblems(locator1, locator2, problems);
  for (const std::string& problem : problems) Say(err, problem);
  if (!problems.empty()) return 1;
  const MapContent content = PairMapContent(locator1, locator2, options.unit, options.nightAt);
  return WriteSvg(content, options, out, err) ? 0 : 1;
}

int WriteMapOfLog(const LogOptions& log, const MapOptions& options, std::FILE* out, std::FILE* err,
                  const DrawLog& draw, const std::function<bool()>& prepare) {
  const auto own = MyGridStation(log);
  if (const auto* problem = std::get_if<std::string>(&own)) {
    Say(err, *problem);
    return 2;
  }
  // A map written over the log it is drawn from would lose the log.
  if (log.input && options.output && SameFile(PathOf(*log.input), PathOf(*options.output))) {
    Say(err, "--output " + *options.output + " is the log read (" + *log.input +
                 "): a map would replace it; nothing written");
    return 2;
  }
  if (prepare && !prepare()) return 1;
  LogInput input(log.input);
  if (!input.Opened()) {
    Say(err, input.Error());
    return 1;
  }
  const LogPicture picture = draw(input, std::get<std::optional<adif::Station>>(own), err);
  // A read error can show only once draw has consumed the input; the picture is then dropped, as
  // it may cover just part of the log.
  if (input.ReadError() != 0) {
    Say(err, input.ReadProblem());
    return 1;
  }
  input.Close();
  if (!picture.content) {
    Say(err, "the log gives no own station (MY_GRIDSQUARE, MY_LAT and MY_LON): give --my-grid");
    return 1;
  }
  if (!WriteSvg(*picture.content, options, out, err)) return 1;
  for (const std::string& line : picture.summary) Say(err, line);
  // Unreadable records do not stop the map: with 12 read and 1 of them unreadable, the picture is
  // written and the summary said, yet the status is 1.
  return picture.allRead ? 0 : 1;
}

int WriteLogMap(const LogOptions& log, const MapOptions& options, std::FILE* out, std::FILE* err) {
  std::optional<country::CountryFile> countries;
  PlaceOfCall placeOfCall;
  // The country file is read once the command line is known to be right.
  const auto readCountries = [&] {
    if (!log.countries) return true;
    countries = CountriesOrSay(log.countryFile, err);
    if (!countries) return false;
    // Refers into countries, which must therefore stay alive and unchanged while draw runs.
    placeOfCall = [&file = *countries](std::string_view call) -> std::optional<GridCentre> {
      const auto found = country::Lookup(file, call);
      const auto* answer = std::get_if<country::Answer>(&found);
      if (answer == nullptr) return std::nullopt;
      return country::PlaceOf(answer->values);
    };
    return true;
  };
  // The lambda takes placeOfCall by reference because readCountries fills it later, just before
  // the log is opened; without log.countries it stays empty.
  return WriteMapOfLog(
      log, options, out, err,
      [&](adif::ByteSource& input, const std::optional<adif::Station>& own, std::FILE* say) {
        const LogMap map = ReadLogMap(
            input, own, options.unit, options.width,
            [say](std::string_view messages) {
              std::fwrite(messages.data(), 1, messages.size(), say);
            },
            placeOfCall);
        return LogPicture{map.content, {LogMapSummary(map)}, map.unreadable == 0};
      },
      readCountries);
}

}  // namespace orvalgrid
