/*
 * Turns a log into the content of its map and a tally of what became of its records. ReadLogMap
 * makes a single pass: the scanner yields chunks, each record ends up drawn, without a position or
 * unreadable, and contacted positions collect in a ContactDots. ContentOf words the texts only
 * after the pass, since they quote the final counts.
 */
#include "map/log_map.h"

#include "adif/annotate.h"
#include "calc/grid.h"
#include "map/contact_dots.h"
#include "map/pair_map.h"

namespace orvalgrid {
namespace {

// The caption's one line: the count of contacts, known at the end.
constexpr std::size_t kCaptionLines = 1;

std::string Counted(std::uint64_t count, const char* one, const char* many) {
  // Both words bring their own leading blank, and zero takes the plural: " contact" and "
  // contacts" give "1 contact" but "0 contacts".
  return std::to_string(count) + (count == 1 ? one : many);
}

// The map's texts, once the log is read.
MapContent ContentOf(const adif::Station& own, Unit unit, const ContactDots& dots) {
  const std::string label =
      LocatorOf(own.position.latitude, own.position.longitude, kLocatorLength);
  const std::string contacts = Counted(dots.Contacts(), " contact", " contacts");
  MapContent content;
  content.unit = unit;
  content.contacts = dots.Dots();
  content.centre = MapMark{ToLatLon(own.position), label};
  content.caption = {label + ": " + contacts};
  content.title = "Contacts of " + label;
  content.description = "Azimuthal equidistant map of the whole earth, centred on " + label +
                        ", with " + contacts + " drawn as " +
                        Counted(content.contacts.size(), " dot", " dots") +
                        ", contacts at one spot sharing a dot.";
  return content;
}

}  // namespace

LogMap ReadLogMap(adif::ByteSource& source, const std::optional<adif::Station>& given, Unit unit,
                  int width, const std::function<void(std::string_view)>& say) {
  std::optional<adif::Station> own = given;
  ContactDots dots(width, kCaptionLines);
  if (own) dots.Centre(ToLatLon(own->position));
  LogMap map;
  adif::Scanner scanner(source);
  adif::Chunk chunk;
  std::string messages;
  adif::RecordStationPair stations;
  while (scanner.Next(chunk)) {
    for (const adif::RecordEntry& record : chunk.records) {
      ++map.records;
      // Emptied for each record, because the && below skips RecordStations when RecordReadable
      // fails, and the previous record's stations would then be taken for this one's.
      stations = {};
      const bool readable = adif::RecordReadable(record, messages) &&
                            adif::RecordStations(record, std::nullopt, stations, messages);
      // Tested before readability, so a record counted as unreadable below can still supply the
      // centre if its own station was filled in.
      if (!own && stations[0]) {
        own = stations[0];
        dots.Centre(ToLatLon(own->position));
      }
      if (!readable) {
        ++map.unreadable;
      } else if (stations[1]) {
        // This can run before the centre is known, when a record gives the contacted station but
        // no own station has turned up yet.
        dots.Add(ToLatLon(stations[1]->position));
      } else {
        ++map.withoutPosition;
      }
    }
    // Passed on once per chunk and cleared right after, so say must copy whatever it wants to keep
    // from the view.
    if (!messages.empty()) say(messages);
    messages.clear();
  }
  map.drawn = dots.Contacts();
  if (own) map.content = ContentOf(*own, unit, dots);
  return map;
}

std::string LogMapSummary(const LogMap& map) {
  return Counted(map.records, " record read: ", " records read: ") + std::to_string(map.drawn) +
         " drawn, " + std::to_string(map.withoutPosition) + " without positions, " +
         std::to_string(map.unreadable) + " not readable";
}

}  // namespace orvalgrid
