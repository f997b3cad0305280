// The antenna from the Windows window: F3 in the form turns it to the bearing shown, Shift+F3 to
// the long path's, and so do the two entries of the form's window menu; the map window opens to
// show the turn, and Escape there stops it. A locator the window shows no bearing for turns
// nothing and beeps. A failure is reported once.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "frontend/antenna.h"
#include "rotator/line_channel.h"
#include "win32/form1.h"
#include "win32/map_window.h"

namespace orvalgrid {

class AntennaControl {
 public:
  // The window menu's commands.
  static constexpr UINT kTurnCommand = 0x0110;
  static constexpr UINT kTurnLongPathCommand = 0x0120;

  // addressOption: the --rotator option's address for this run; without it, the one kept in the
  // user's registry, asked for at the first F3 when none is. The form and the map must outlive it.
  AntennaControl(TForm1& form, MapWindow& map, std::optional<std::string> addressOption);
  ~AntennaControl();
  AntennaControl(const AntennaControl&) = delete;
  AntennaControl& operator=(const AntennaControl&) = delete;

  // F3 and Shift+F3 in the form, Escape in the map: true for a message taken so, which goes no
  // further.
  bool Translate(const MSG& message);
  // What F3 (Shift+F3: longPath) does.
  void Turn(bool longPath);
  const Antenna& Rotator() const { return antenna_; }

 private:
  static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR self);
  // Where the daemon is; none when the user cancelled the question. A wrong address throws.
  std::optional<rotator::Address> DaemonAddress();
  // On the window's thread, after the antenna's thread woke it.
  void Update();

  TForm1& form_;
  MapWindow& map_;
  std::optional<std::string> addressOption_;
  Antenna antenna_;  // last: its thread posts to the form until it ends
};

}  // namespace orvalgrid
