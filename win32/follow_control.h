// The Windows window following the digital-mode program (--listen): the fields, the title and the
// map follow it (see Following), and F4 or the window menu's entry has the antenna follow the
// station worked. This class gives Following the window's thread, title, key, menu and map.
#pragma once

#include <windows.h>

#include <string>

#include "frontend/following.h"
#include "win32/antenna_control.h"
#include "win32/form1.h"
#include "win32/map_window.h"

namespace orvalgrid {

class FollowControl : private FollowHost {
 public:
  // The window menu's command.
  static constexpr UINT kFollowCommand = 0x0130;

  // Listens on the address; throws net::NetworkError when it cannot. The form, the map and
  // the antenna must outlive it.
  FollowControl(TForm1& form, MapWindow& map, AntennaControl& antenna, const net::Address& address);
  ~FollowControl();
  FollowControl(const FollowControl&) = delete;
  FollowControl& operator=(const FollowControl&) = delete;

  // F4 in the form: true for a message taken so, which goes no further.
  bool Translate(const MSG& message);

 private:
  static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR self);

  // FollowHost
  void ShowCall(std::string_view dxCall) override;

  void Update();
  void ToggleAntenna();

  TForm1& form_;
  AntennaControl& antenna_;
  std::string title_;    // the form's own
  Following following_;  // last: its thread posts to the form until it ends
};

}  // namespace orvalgrid
