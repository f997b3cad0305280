/*
 * Ties the antenna's commands to the form by a subclass procedure, two system menu entries and a
 * look at messages before they are dispatched. Keys and menu both lead to Turn, which passes on
 * the fields' texts. The antenna's thread only posts a message; the update it asks for runs in
 * FormProcedure, on the form's own thread.
 */
#include "win32/antenna_control.h"

#include <commctrl.h>

#include "frontend/antenna_view.h"
#include "frontend/fault_reporting.h"
#include "win32/address_dialog.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

// Together with FormProcedure this number identifies the subclass, so removal must give the same
// pair.
constexpr UINT_PTR kFormSubclass = 2;
// Posted to the form by the antenna's thread.
constexpr UINT kAntennaWoke = WM_APP + 1;
// The user's settings: HKEY_CURRENT_USER\Software\Orvalgrid.
constexpr wchar_t kSettingsKey[] = L"Software\\Orvalgrid";
constexpr DWORD kLongestSetting = 256;  // characters

}  // namespace

AntennaControl::AntennaControl(TForm1& form, MapWindow& map,
                               std::optional<std::string> addressOption)
    : form_(form),
      map_(map),
      commands_(*this, map, std::move(addressOption),
                [window = form.Handle()] { PostMessageW(window, kAntennaWoke, 0, 0); }) {
  // FALSE gives the window's own copy of the menu, which can be changed; the destructor deletes
  // the same two entries by command.
  const HMENU menu = GetSystemMenu(form.Handle(), FALSE);
  AppendMenuW(menu, MF_STRING, kTurnCommand, Widen(kTurnMenuEntry).c_str());
  AppendMenuW(menu, MF_STRING, kTurnLongPathCommand, Widen(kTurnLongPathMenuEntry).c_str());
  SetWindowSubclass(form.Handle(), FormProcedure, kFormSubclass, reinterpret_cast<DWORD_PTR>(this));
}

AntennaControl::~AntennaControl() {
  // With no window left there is nothing to undo. This runs before commands_ is destroyed, so a
  // wake posted meanwhile no longer reaches this object.
  if (form_.Handle() != nullptr) {
    RemoveWindowSubclass(form_.Handle(), FormProcedure, kFormSubclass);
    const HMENU menu = GetSystemMenu(form_.Handle(), FALSE);
    DeleteMenu(menu, kTurnCommand, MF_BYCOMMAND);
    DeleteMenu(menu, kTurnLongPathCommand, MF_BYCOMMAND);
  }
}

bool AntennaControl::Translate(const MSG& message) {
  if (form_.FunctionKeyDown(message, kAntennaFunctionKey)) {
    // A negative state means that the key is down.
    const bool longPath = GetKeyState(VK_SHIFT) < 0;
    ReportingFaults([&] { Turn(longPath); });
    return true;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE &&
      message.hwnd == map_.Handle()) {
    commands_.Stop();
    return true;
  }
  return false;
}

void AntennaControl::Turn(bool longPath) {
  commands_.Turn(form_.MaskEdit(1).Text(), form_.MaskEdit(2).Text(), longPath);
}

std::optional<std::string> AntennaControl::KeptAddress() {
  wchar_t value[kLongestSetting];
  DWORD bytes = sizeof value;
  // Only a string value is accepted, and it must fit with its zero: 255 characters at most. A
  // longer, missing or empty one counts as no address kept.
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, Widen(kRotatorSetting).c_str(), RRF_RT_REG_SZ,
                   nullptr, value, &bytes) != ERROR_SUCCESS ||
      value[0] == L'\0') {
    return std::nullopt;
  }
  return Narrow(value);
}

void AntennaControl::KeepAddress(const std::string& address) {
  const std::wstring value = Widen(address);
  // The size is in bytes and includes the ending zero: 9 characters make 20 bytes.
  RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, Widen(kRotatorSetting).c_str(), REG_SZ,
                  value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::optional<std::string> AntennaControl::AskAddress() {
  const std::optional<std::wstring> asked = AskAddressDialog(form_.Handle());
  if (!asked) return std::nullopt;
  return Narrow(*asked);
}

LRESULT CALLBACK AntennaControl::FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l,
                                               UINT_PTR, DWORD_PTR self) {
  auto* const control = reinterpret_cast<AntennaControl*>(self);
  if (message == kAntennaWoke) {
    ReportingFaults([control] { control->commands_.Update(); });
    return 0;
  }
  // Windows uses the low four bits of a system command itself, so 0x0112 must still match 0x0110.
  // The two commands therefore have those bits clear.
  const WPARAM command = w & 0xFFF0;
  if (message == WM_SYSCOMMAND && (command == kTurnCommand || command == kTurnLongPathCommand)) {
    ReportingFaults([&] { control->Turn(command == kTurnLongPathCommand); });
    return 0;
  }
  return DefSubclassProc(window, message, w, l);
}

}  // namespace orvalgrid
