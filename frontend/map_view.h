// The great-circle map's second window, as both front ends open and title it. It follows the two
// fields, redrawn on every change and every minute (the night moves), centred on locator 1.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "map/pair_map.h"

namespace orvalgrid {

// F2 opens the map: the specified window leaves every function key unused.
inline constexpr int kMapFunctionKey = 2;
// The program's option that opens the map beside the window at the start.
inline constexpr const char* kMapOption = "--map";
inline constexpr const char* kMapTitle = "Great-circle map";
// The window menu's entry (Windows' system menu), with its key.
inline constexpr const char* kMapMenuEntry = "Great-circle &map\tF2";
inline constexpr int kMapWidth = 560;  // at first, in pixels at 96 dpi
inline constexpr int kMapHeight = 600;
inline constexpr int kMapRedrawMilliseconds = 60 * 1000;

// What the map shows for the two fields' texts now: in km, the night of this minute.
inline MapContent FieldsMapContent(std::string_view locator1, std::string_view locator2) {
  return PairMapContent(locator1, locator2, Unit::kKilometres, std::time(nullptr));
}

}  // namespace orvalgrid
