// Orvalgrid: the window, on Windows.
#include <windows.h>

#include <memory>

#include "numtext/decimal_point.h"
#include "win32/fault_report.h"
#include "win32/form1.h"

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

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  using namespace orvalgrid;
  ReadLocaleDecimalPoint();
  InstallFaultReporter(ShowFaultBox);

  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (const std::exception& fault) {
    return ReportStartupFailure(fault);
  }
  ShowWindow(form->Handle(), OpeningShowCommand(show));
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}
