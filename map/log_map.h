// A log's map: centred on the own station (the one given, else that of the first record that
// gives one), each contacted station a dot, contacts at one spot of the picture sharing one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "adif/scanner.h"
#include "adif/station.h"
#include "calc/units.h"
#include "map/draw_map.h"

namespace orvalgrid {

struct LogMap {
  std::optional<MapContent> content;  // none when the log gives no own station
  std::uint64_t records = 0;
  std::uint64_t drawn = 0;
  std::uint64_t byCountry = 0;  // of them, placed at their call's country
  std::uint64_t withoutPosition = 0;
  std::uint64_t unreadable = 0;
};

// Where a call's country lies; none for a call without one.
using PlaceOfCall = std::function<std::optional<GridCentre>(std::string_view call)>;

// Reads the log from source for the map of its own `width` pixels wide (DrawMapOfWidth) with
// rings in the unit; the messages about the records that cannot be read go to say
// as they are met. With placeOfCall, a record that gives no contacted station is drawn at its
// CALL's country, a ring in place of a dot.
LogMap ReadLogMap(adif::ByteSource& source, const std::optional<adif::Station>& own, Unit unit,
                  int width, const std::function<void(std::string_view)>& say,
                  const PlaceOfCall& placeOfCall = {});

// "12 records read: 10 drawn, 1 without positions, 1 not readable", with placeOfCall "10 drawn
// (2 by country)".
std::string LogMapSummary(const LogMap& map);

}  // namespace orvalgrid
