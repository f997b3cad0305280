// Orvalgrid: the window, on Windows.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/antenna_view.h"
#include "frontend/arguments.h"
#include "frontend/following.h"
#include "frontend/map_view.h"
#include "numtext/decimal_point.h"
#include "win32/antenna_control.h"
#include "win32/fault_report.h"
#include "win32/follow_control.h"
#include "win32/form1.h"
#include "win32/map_window.h"
#include "win32/wide_text.h"

namespace {

// How the window opens: maximised or minimised when the program was started so (a shortcut set
// to run maximised or minimised), otherwise normally.
int OpeningShowCommand(int startup) {
  switch (startup) {
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINNOACTIVE:
      return startup;
    default:
      return SW_SHOWNORMAL;
  }
}

// The program's arguments, without its name.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> narrow;
  for (int i = 1; arguments && i < count; ++i) narrow.push_back(orvalgrid::Narrow(arguments[i]));
  LocalFree(arguments);
  return narrow;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  using namespace orvalgrid;
  ReadLocaleDecimalPoint();
  InstallFaultReporter(ShowFaultBox);

  std::unique_ptr<TForm1> form;
  std::unique_ptr<MapWindow> map;
  std::unique_ptr<AntennaControl> antenna;
  std::unique_ptr<FollowControl> follow;
  const std::vector<std::string> arguments = Arguments();
  try {
    form = std::make_unique<TForm1>();
    map = std::make_unique<MapWindow>(*form);
    antenna = std::make_unique<AntennaControl>(*form, *map, OptionValue(arguments, kRotatorOption));
    if (const std::optional<net::Address> listening = ListenAddress(arguments)) {
      follow = std::make_unique<FollowControl>(*form, *map, *antenna, *listening);
    }
  } catch (const std::exception& fault) {
    return ReportStartupFailure(fault);
  }
  // Asked for at the start, or following the program, the map opens first, so that the form is
  // the active window.
  if (follow || OptionGiven(arguments, kMapOption)) {
    map->Open();
  }
  ShowWindow(form->Handle(), OpeningShowCommand(show));
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (map->Translate(message) || antenna->Translate(message) ||
        (follow && follow->Translate(message))) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}
