#include "cli/map_output.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "adif/annotate.h"
#include "calc/grid.h"
#include "calc/pair_texts.h"
#include "cli/log_input.h"
#include "cli/output_file.h"
#include "cli/shown_text.h"
#include "map/contact_dots.h"
#include "map/pair_map.h"
#include "map/svg.h"

namespace orvalgrid {
namespace {

// Writes the picture to the file named, which takes its target's place only once complete, or
// to out.
bool WriteSvg(const MapContent& content, const MapOptions& options, std::FILE* out,
              std::FILE* err) {
  const std::string svg = SvgOf(DrawMap(content, options.width));
  std::unique_ptr<OutputFile> file;
  if (options.output) {
    file = std::make_unique<OutputFile>(PathOf(*options.output));
    if (!file->Stream()) {
      Say(err, file->Error());
      return false;
    }
    out = file->Stream();
  }
  std::fwrite(svg.data(), 1, svg.size(), out);
  if (file ? !file->Commit() : (std::fflush(out) != 0 || std::ferror(out))) {
    Say(err, file ? file->Error() : std::string("cannot write the map: ") + std::strerror(errno));
    return false;
  }
  return true;
}

std::string SixCharacterLocator(const GridCentre& position) {
  return LocatorOf(position.latitude, position.longitude, kLocatorLength);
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

int WriteLogMap(const LogOptions& log, const MapOptions& options, std::FILE* out, std::FILE* err) {
  std::optional<adif::Station> own;
  if (log.myGrid) {
    auto station = adif::StationOfLocator(*log.myGrid, "--my-grid");
    if (const auto* problem = std::get_if<std::string>(&station)) {
      Say(err, *problem);
      return 2;
    }
    own = std::get<adif::Station>(std::move(station));
  }
  LogInput input(log.input);
  if (!input.Opened()) {
    Say(err, input.Error());
    return 1;
  }

  MapContent content;
  content.unit = options.unit;
  constexpr std::size_t kCaptionLines = 1;  // the count of contacts, written at the end
  ContactDots dots(options.width, kCaptionLines);
  if (own) dots.Centre(ToLatLon(own->position));
  std::uint64_t records = 0, unreadable = 0, withoutPosition = 0;
  adif::Scanner scanner(input);
  adif::Chunk chunk;
  std::string messages;
  adif::RecordStationPair stations;
  while (scanner.Next(chunk)) {
    for (const adif::RecordEntry& record : chunk.records) {
      ++records;
      stations = {};
      const bool readable = adif::RecordReadable(record, messages) &&
                            adif::RecordStations(record, std::nullopt, stations, messages);
      if (!own && stations[0]) {
        own = stations[0];
        dots.Centre(ToLatLon(own->position));
      }
      if (!readable) {
        ++unreadable;
      } else if (stations[1]) {
        dots.Add(ToLatLon(stations[1]->position));
      } else {
        ++withoutPosition;
      }
    }
    std::fwrite(messages.data(), 1, messages.size(), err);
    messages.clear();
  }
  if (input.ReadError() != 0) {
    Say(err, std::string("cannot read the log: ") + std::strerror(input.ReadError()));
    return 1;
  }
  input.Close();
  if (!own) {
    Say(err, "the log gives no own station (MY_GRIDSQUARE, MY_LAT and MY_LON): give --my-grid");
    return 1;
  }

  const std::string label = SixCharacterLocator(own->position);
  const std::string drawn = std::to_string(dots.Contacts());
  content.contacts = dots.Dots();
  content.centre = MapMark{ToLatLon(own->position), label};
  content.caption = {label + ": " + drawn + (dots.Contacts() == 1 ? " contact" : " contacts")};
  content.title = "Contacts of " + label;
  content.description = "Azimuthal equidistant map of the whole earth, centred on " + label +
                        ", with " + drawn + (dots.Contacts() == 1 ? " contact" : " contacts") +
                        " drawn as " + std::to_string(content.contacts.size()) +
                        (content.contacts.size() == 1 ? " dot" : " dots") +
                        ", contacts at one spot sharing a dot.";
  if (!WriteSvg(content, options, out, err)) return 1;
  Say(err, std::to_string(records) + (records == 1 ? " record read: " : " records read: ") + drawn +
               " drawn, " + std::to_string(withoutPosition) + " without positions, " +
               std::to_string(unreadable) + " not readable");
  return unreadable == 0 ? 0 : 1;
}

}  // namespace orvalgrid
