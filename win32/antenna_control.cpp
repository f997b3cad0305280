#include "win32/antenna_control.h"

#include <commctrl.h>

#include "frontend/antenna_view.h"
#include "frontend/fault_reporting.h"
#include "rotator/protocol.h"
#include "win32/address_dialog.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

constexpr UINT_PTR kFormSubclass = 2;
// Posted to the form by the antenna's thread.
constexpr UINT kAntennaWoke = WM_APP + 1;
// The user's settings: HKEY_CURRENT_USER\Software\Orvalgrid.
constexpr wchar_t kSettingsKey[] = L"Software\\Orvalgrid";
constexpr DWORD kLongestSetting = 256;  // characters

std::optional<std::wstring> KeptAddress() {
  wchar_t value[kLongestSetting];
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, Widen(kRotatorSetting).c_str(), RRF_RT_REG_SZ,
                   nullptr, value, &bytes) != ERROR_SUCCESS ||
      value[0] == L'\0') {
    return std::nullopt;
  }
  return value;
}

void KeepAddress(const std::wstring& address) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, Widen(kRotatorSetting).c_str(), REG_SZ,
                  address.c_str(), static_cast<DWORD>((address.size() + 1) * sizeof(wchar_t)));
}

// The text as given, without the spaces around it.
std::string Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return Narrow(text.substr(first, text.find_last_not_of(L' ') - first + 1));
}

}  // namespace

AntennaControl::AntennaControl(TForm1& form, MapWindow& map,
                               std::optional<std::string> addressOption)
    : form_(form),
      map_(map),
      addressOption_(std::move(addressOption)),
      antenna_([window = form.Handle()] { PostMessageW(window, kAntennaWoke, 0, 0); }) {
  const HMENU menu = GetSystemMenu(form.Handle(), FALSE);
  AppendMenuW(menu, MF_STRING, kTurnCommand, Widen(kTurnMenuEntry).c_str());
  AppendMenuW(menu, MF_STRING, kTurnLongPathCommand, Widen(kTurnLongPathMenuEntry).c_str());
  SetWindowSubclass(form.Handle(), FormProcedure, kFormSubclass, reinterpret_cast<DWORD_PTR>(this));
}

AntennaControl::~AntennaControl() {
  if (form_.Handle() != nullptr) {
    RemoveWindowSubclass(form_.Handle(), FormProcedure, kFormSubclass);
    const HMENU menu = GetSystemMenu(form_.Handle(), FALSE);
    DeleteMenu(menu, kTurnCommand, MF_BYCOMMAND);
    DeleteMenu(menu, kTurnLongPathCommand, MF_BYCOMMAND);
  }
}

bool AntennaControl::Translate(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const HWND form = form_.Handle();
  if (message.wParam == VK_F1 + kAntennaFunctionKey - 1 &&
      (message.hwnd == form || IsChild(form, message.hwnd))) {
    const bool longPath = GetKeyState(VK_SHIFT) < 0;
    ReportingFaults([&] { Turn(longPath); });
    return true;
  }
  if (message.wParam == VK_ESCAPE && message.hwnd == map_.Handle()) {
    antenna_.Stop();
    return true;
  }
  return false;
}

void AntennaControl::Turn(bool longPath) {
  const std::optional<int> bearing =
      FieldsBearingTenths(form_.MaskEdit(1).Text(), form_.MaskEdit(2).Text(), longPath);
  if (!bearing) {
    MessageBeep(0);
    return;
  }
  const std::optional<rotator::Address> address = DaemonAddress();
  if (!address) return;
  map_.Open();
  antenna_.Turn(*address, *bearing);
}

std::optional<rotator::Address> AntennaControl::DaemonAddress() {
  if (addressOption_) return rotator::ParseAddress(*addressOption_, rotator::kDefaultPort);
  if (const std::optional<std::wstring> kept = KeptAddress())
    return rotator::ParseAddress(Narrow(*kept), rotator::kDefaultPort);
  const std::optional<std::wstring> asked = AskAddress(form_.Handle());
  if (!asked) return std::nullopt;
  // Kept only once it reads as an address: a wrong one is asked for again at the next F3.
  const rotator::Address address = rotator::ParseAddress(Trimmed(*asked), rotator::kDefaultPort);
  KeepAddress(Widen(rotator::AddressText(address)));
  return address;
}

void AntennaControl::Update() {
  map_.ShowAntenna(antenna_.Now());
  if (std::optional<std::string> failure = antenna_.TakeFailure())
    ReportFault(rotator::RotatorError(*failure));
}

LRESULT CALLBACK AntennaControl::FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l,
                                               UINT_PTR, DWORD_PTR self) {
  auto* const control = reinterpret_cast<AntennaControl*>(self);
  if (message == kAntennaWoke) {
    ReportingFaults([control] { control->Update(); });
    return 0;
  }
  if (message == WM_SYSCOMMAND &&
      ((w & 0xFFF0) == kTurnCommand || (w & 0xFFF0) == kTurnLongPathCommand)) {
    ReportingFaults([&] { control->Turn((w & 0xFFF0) == kTurnLongPathCommand); });
    return 0;
  }
  return DefSubclassProc(window, message, w, l);
}

}  // namespace orvalgrid
