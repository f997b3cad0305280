// The antenna as both windows offer it: F3 in the form turns it to the bearing shown, Shift+F3
// to the long path's (the window menu has both on Windows); the map window shows the needle and
// Escape there stops the turn. The rotator daemon's address is the --rotator option's for one
// run, else the one kept in the user's settings, else asked for at the first F3 and kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "map/draw_map.h"
#include "net/address.h"
#include "rotator/antenna.h"
#include "rotator/protocol.h"

namespace orvalgrid {

inline constexpr int kAntennaFunctionKey = 3;
inline constexpr const char* kRotatorOption = "--rotator";
// The setting that keeps the daemon's address: a key of the settings file, a registry value.
inline constexpr const char* kRotatorSetting = "rotator";
inline constexpr const char* kTurnMenuEntry = "&Turn the antenna\tF3";
inline constexpr const char* kTurnLongPathMenuEntry = "Turn the antenna, &long path\tShift+F3";
inline constexpr const char* kRotatorDialogTitle = "Rotator";
inline constexpr const char* kRotatorDialogPrompt =
    "Address of the rotator daemon (rotctld), HOST or HOST:PORT:";
// The address the dialog offers: the daemon's default.
inline std::string RotatorDialogDefault() {
  return net::AddressText(rotator::DefaultDaemonAddress());
}

// Where F3 turns the antenna for the fields' texts: the bearing the window shows, or the long
// path's; none where the window shows no bearing (a locator incomplete or not valid) or the two
// are one place. A fault in the pass throws, as it does for the window.
std::optional<int> FieldsBearingTenths(std::string_view text1, std::string_view text2,
                                       bool longPath);

// The same for the pair the digital-mode program works (upper-cased grids of four or six
// characters, computed as the tool computes a pair: CalculatePair); a fault throws.
std::optional<int> WorkedBearingTenths(std::string_view deGrid, std::string_view dxGrid);

// The map with the antenna on it once a turn has shown where it stands: its needle, its target
// while it turns, and a caption line ("Rotator: 87.3* -> 148.9*", then "Rotator: at 148.9*"),
// which ends the map's description too.
void ShowAntenna(const rotator::Antenna::State& antenna, MapContent& content);

}  // namespace orvalgrid
