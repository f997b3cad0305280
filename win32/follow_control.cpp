/*
 * Lets the form follow what a listener thread hears, without that thread touching the window. The
 * listener only posts kFollowWoke; the form's message loop then brings it to the subclass
 * procedure, and Update runs on the window's thread. When that yields a new worked pair, the
 * antenna is given it. F4 and the window menu's entry both end in ToggleAntenna.
 */
#include "win32/follow_control.h"

#include <commctrl.h>

#include "frontend/fault_reporting.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

constexpr UINT_PTR kFormSubclass = 3;
// Posted to the form by the listener's thread.
constexpr UINT kFollowWoke = WM_APP + 2;

std::string WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return Narrow(text);
}

}  // namespace

FollowControl::FollowControl(TForm1& form, MapWindow& map, AntennaControl& antenna,
                             const net::Address& address)
    : form_(form),
      antenna_(antenna),
      title_(WindowText(form.Handle())),
      following_(*this, map, form.Fields(), form.MaskEdit(1).Control(), form.MaskEdit(2).Control(),
                 address, [window = form.Handle()] { PostMessageW(window, kFollowWoke, 0, 0); }) {
  AppendMenuW(GetSystemMenu(form.Handle(), FALSE), MF_STRING, kFollowCommand,
              Widen(kFollowMenuEntry).c_str());
  SetWindowSubclass(form.Handle(), FormProcedure, kFormSubclass, reinterpret_cast<DWORD_PTR>(this));
}

FollowControl::~FollowControl() {
  if (form_.Handle() != nullptr) {
    RemoveWindowSubclass(form_.Handle(), FormProcedure, kFormSubclass);
    DeleteMenu(GetSystemMenu(form_.Handle(), FALSE), kFollowCommand, MF_BYCOMMAND);
  }
}

// Alt+F4 arrives as WM_SYSKEYDOWN, which FunctionKeyDown does not match, so it still closes the
// window.
bool FollowControl::Translate(const MSG& message) {
  if (!form_.FunctionKeyDown(message, kFollowFunctionKey)) return false;
  ReportingFaults([this] { ToggleAntenna(); });
  return true;
}

void FollowControl::ShowCall(std::string_view dxCall) {
  // Built from the saved title each time, so successive calls do not pile up in the caption.
  SetWindowTextW(form_.Handle(), Widen(FollowedTitle(title_, dxCall)).c_str());
}

void FollowControl::Update() {
  if (following_.Update()) antenna_.Commands().PairWorked(*following_.Worked());
}

void FollowControl::ToggleAntenna() { antenna_.Commands().ToggleFollowing(following_.Worked()); }

LRESULT CALLBACK FollowControl::FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l,
                                              UINT_PTR, DWORD_PTR self) {
  auto* const control = reinterpret_cast<FollowControl*>(self);
  if (message == kFollowWoke) {
    ReportingFaults([control] { control->Update(); });
    return 0;
  }
  // Windows uses the low four bits of a system command itself: 0x0132 still means 0x0130.
  if (message == WM_SYSCOMMAND && (w & 0xFFF0) == kFollowCommand) {
    ReportingFaults([control] { control->ToggleAntenna(); });
    return 0;
  }
  return DefSubclassProc(window, message, w, l);
}

}  // namespace orvalgrid
