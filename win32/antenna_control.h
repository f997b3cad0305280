// The antenna from the Windows window: F3 in the form turns it to the bearing shown, Shift+F3 to
// the long path's, and so do the two entries of the form's window menu; the map window opens to
// show the turn, and Escape there stops it. What each does is AntennaCommands'; this class gives
// it the Win32 keys, menu, beep, dialog, registry and map.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "frontend/antenna_commands.h"
#include "win32/form1.h"
#include "win32/map_window.h"

namespace orvalgrid {

class AntennaControl : private AntennaHost {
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
  const rotator::Antenna& Rotator() const { return commands_.Rotator(); }
  // F4 while following, and each new pair worked, are the commands'.
  AntennaCommands& Commands() { return commands_; }

 private:
  static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR self);

  // AntennaHost
  void Beep() override { MessageBeep(0); }
  std::optional<std::string> KeptAddress() override;
  void KeepAddress(const std::string& address) override;
  std::optional<std::string> AskAddress() override;

  void Turn(bool longPath);

  TForm1& form_;
  MapWindow& map_;
  AntennaCommands commands_;  // last: its thread posts to the form until it ends
};

}  // namespace orvalgrid
