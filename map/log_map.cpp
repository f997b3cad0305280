/*
 * Reads a log in one pass and sorts each record into one of four outcomes: a dot at the contacted
 * station, a ring at its call's country, no position, or not readable. Dots and rings gather in
 * two ContactDots that get the same width, caption line count and centre. The texts need the final
 * counts, so they are written after the last chunk, and only when an own station is known.
 */
#include "map/log_map.h"

#include "adif/annotate.h"
#include "calc/grid.h"
#include "calc/problem_text.h"
#include "map/contact_dots.h"
#include "map/pair_map.h"

namespace orvalgrid {
namespace {

// The caption's one line: the count of contacts, known at the end.
constexpr std::size_t kCaptionLines = 1;

// The map's texts, once the log is read: the contacts placed by their country, where there are,
// counted apart and drawn as rings.
MapContent ContentOf(const adif::Station& own, Unit unit, const ContactDots& dots,
                     const ContactDots& byCountry) {
  const std::string label =
      LocatorOf(own.position.latitude, own.position.longitude, kLocatorLength);
  const std::uint64_t all = dots.Contacts() + byCountry.Contacts();
  const std::string contacts = Counted(all, " contact", " contacts");
  MapContent content;
  content.unit = unit;
  content.contacts = dots.Dots();
  content.countryContacts = byCountry.Dots();
  content.centre = MapMark{ToLatLon(own.position), label};
  // This must stay as many lines as kCaptionLines, which ContactDots was given before the log was
  // read.
  content.caption = {label + ": " + contacts};
  content.title = "Contacts of " + label;
  const std::string dotsDrawn = Counted(content.contacts.size(), " dot", " dots");
  content.description =
      "Azimuthal equidistant map of the whole earth, centred on " + label + ", with " + contacts;
  if (byCountry.Contacts() == 0) {
    content.description += " drawn as " + dotsDrawn + ", contacts at one spot sharing a dot.";
  } else {
    content.description += ", " + std::to_string(dots.Contacts()) + " placed by locator and " +
                           std::to_string(byCountry.Contacts()) + " by country, drawn as " +
                           dotsDrawn + " and " +
                           Counted(content.countryContacts.size(), " ring", " rings") +
                           ", contacts at one spot sharing a dot or a ring.";
  }
  return content;
}

}  // namespace

LogMap ReadLogMap(adif::ByteSource& source, const std::optional<adif::Station>& given, Unit unit,
                  int width, const std::function<void(std::string_view)>& say,
                  const PlaceOfCall& placeOfCall) {
  std::optional<adif::Station> own = given;
  ContactDots dots(width, kCaptionLines), byCountry(width, kCaptionLines);
  if (own) {
    dots.Centre(ToLatLon(own->position));
    byCountry.Centre(ToLatLon(own->position));
  }
  LogMap map;
  adif::Scanner scanner(source);
  adif::Chunk chunk;
  std::string messages;
  adif::RecordStationPair stations;
  while (scanner.Next(chunk)) {
    for (const adif::RecordEntry& record : chunk.records) {
      ++map.records;
      // Emptied for each record: when RecordReadable fails, RecordStations does not run, and the
      // last record's stations would otherwise still be here.
      stations = {};
      const bool readable = adif::RecordReadable(record, messages) &&
                            adif::RecordStations(record, std::nullopt, stations, messages);
      // The first own station found fixes the centre for the rest of the log; a given one is never
      // replaced. The centre is set before this record's own contact is added.
      if (!own && stations[0]) {
        own = stations[0];
        dots.Centre(ToLatLon(own->position));
        byCountry.Centre(ToLatLon(own->position));
      }
      const adif::FieldValue& call = record.fields[adif::Field::kCall];
      // The country is a last resort, looked up only when the record has no contacted station and
      // its CALL is present exactly once. An empty placeOfCall tests false and turns the lookup
      // off.
      std::optional<GridCentre> country;
      if (!readable) {
        ++map.unreadable;
      } else if (stations[1]) {
        dots.Add(ToLatLon(stations[1]->position));
      } else if (placeOfCall && call.present && !call.repeated &&
                 (country = placeOfCall(call.text))) {
        byCountry.Add(ToLatLon(*country));
      } else {
        ++map.withoutPosition;
      }
    }
    // Messages gather over a chunk's records, so they are passed on joined, at most once a chunk
    // and never empty.
    if (!messages.empty()) say(messages);
    messages.clear();
  }
  map.byCountry = byCountry.Contacts();
  map.drawn = dots.Contacts() + map.byCountry;
  if (own) map.content = ContentOf(*own, unit, dots, byCountry);
  return map;
}

std::string LogMapSummary(const LogMap& map) {
  const std::string byCountry =
      map.byCountry > 0 ? " (" + std::to_string(map.byCountry) + " by country)" : "";
  // With 20 records, 15 placed by locator, 3 by country, 1 without a position and 1 unreadable,
  // drawn is 18 and the line reads "20 records read: 18 drawn (3 by country), 1 without positions,
  // 1 not readable".
  return Counted(map.records, " record read: ", " records read: ") + std::to_string(map.drawn) +
         " drawn" + byCountry + ", " + std::to_string(map.withoutPosition) +
         " without positions, " + std::to_string(map.unreadable) + " not readable";
}

}  // namespace orvalgrid
