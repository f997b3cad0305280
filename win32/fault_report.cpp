/*
 * Shows failures in message boxes: ShowFaultBox for a running program, whose windows it blocks and
 * then restores, and ReportStartupFailure for one that could not start.
 */
#include "win32/fault_report.h"

#include <windows.h>

#include <vector>

#include "win32/wide_text.h"

namespace orvalgrid {

void ShowFaultBox(const std::exception& fault) {
  // A drag or other mouse capture is ended first, or it could keep the mouse from the box.
  if (const HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
  // The box disables every window of the program; the user goes on where the report came in.
  const HWND active = GetActiveWindow();
  const HWND focus = GetFocus();
  std::vector<HWND> disabled;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        // Windows already disabled are left off the list, so that they stay disabled afterwards.
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  for (const HWND window : disabled) EnableWindow(window, FALSE);
  MessageBoxW(active, Widen(FaultReportText(fault.what())).c_str(), kApplicationTitle,
              MB_OK | MB_ICONSTOP);
  // Enabled before the activation and focus below, since a disabled window cannot take the focus;
  // a window may have been destroyed while the box was open.
  for (const HWND window : disabled) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  if (IsWindow(active)) SetActiveWindow(active);
  if (IsWindow(focus)) SetFocus(focus);
}

int ReportStartupFailure(const std::exception& fault) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const wchar_t* name = path;
  for (const wchar_t* p = path; *p != L'\0'; ++p) {
    if (*p == L'\\' || *p == L'/') name = p + 1;
  }
  MessageBoxW(nullptr, Widen(StartupFailureText(fault, Narrow(name))).c_str(), L"Application Error",
              MB_TASKMODAL | MB_ICONSTOP);
  return 1;
}

}  // namespace orvalgrid
