// Orvalgrid: the window, on Windows.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <memory>

#include "frontend/map_view.h"
#include "numtext/decimal_point.h"
#include "win32/fault_report.h"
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

// Whether the program's arguments ask for the map beside the window.
bool MapAskedFor() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  bool asked = false;
  for (int i = 1; arguments && i < count; ++i) {
    asked = asked || orvalgrid::Narrow(arguments[i]) == orvalgrid::kMapOption;
  }
  LocalFree(arguments);
  return asked;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  using namespace orvalgrid;
  ReadLocaleDecimalPoint();
  InstallFaultReporter(ShowFaultBox);

  std::unique_ptr<TForm1> form;
  std::unique_ptr<MapWindow> map;
  try {
    form = std::make_unique<TForm1>();
    map = std::make_unique<MapWindow>(*form);
  } catch (const std::exception& fault) {
    return ReportStartupFailure(fault);
  }
  // Asked for at the start, the map opens first, so that the form is the active window.
  if (MapAskedFor()) map->Open();
  ShowWindow(form->Handle(), OpeningShowCommand(show));
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (map->Translate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}
