// What the antenna's commands do in a window, decided once for every toolkit: F3 (Shift+F3 for
// the long path) turns the antenna to the bearing the window shows, beeping instead where it
// shows none; the daemon's address is the --rotator option's, else the one kept in the user's
// settings, else asked for and kept once it reads as an address; the map is opened to show the
// turn. While the window follows the digital-mode program, F4 has the antenna follow the station
// worked. The host gives the toolkit's part.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "digimode/follow.h"
#include "frontend/map_window_base.h"
#include "net/address.h"
#include "rotator/antenna.h"

namespace orvalgrid {

class AntennaHost {
 public:
  virtual void Beep() = 0;
  // The address kept in the user's settings; none when none is.
  virtual std::optional<std::string> KeptAddress() = 0;
  virtual void KeepAddress(const std::string& address) = 0;
  // Asks the user, offering RotatorDialogDefault(); none when the user cancelled.
  virtual std::optional<std::string> AskAddress() = 0;

 protected:
  ~AntennaHost() = default;
};

class AntennaCommands {
 public:
  // The map window opens to show a turn, without taking the keyboard. wake: as Antenna's; the
  // window then calls Update on its own thread.
  AntennaCommands(AntennaHost& host, MapWindowBase& map, std::optional<std::string> addressOption,
                  std::function<void()> wake);

  // F3 with the fields' texts; a wrong address throws, for the window to report.
  void Turn(std::string_view text1, std::string_view text2, bool longPath);
  // Escape in the map.
  void Stop() { antenna_.Stop(); }
  // F4 while following the digital-mode program: the antenna follows the pair worked, turned to
  // it now (none yet: at the next) and to each new one, until F4 again. The daemon's address is
  // found as for F3; a wrong one throws, for the window to report.
  void ToggleFollowing(const std::optional<digimode::Worked>& worked);
  // A new pair worked: the antenna turns to it while it follows.
  void PairWorked(const digimode::Worked& worked);
  bool Following() const { return following_.has_value(); }
  // The map shows where the antenna stands; a failure of the turn is reported, once.
  void Update();
  const rotator::Antenna& Rotator() const { return antenna_; }

 private:
  // Where the daemon is; none when the user cancelled the question.
  std::optional<net::Address> DaemonAddress();

  AntennaHost& host_;
  MapWindowBase& map_;
  std::optional<std::string> addressOption_;
  std::optional<net::Address> following_;  // the daemon of the antenna that follows
  rotator::Antenna antenna_;               // last: its thread wakes the window until it ends
};

}  // namespace orvalgrid
