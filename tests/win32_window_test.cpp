// The Win32 window in the test's own process, under Wine on a desktop of its own (Xvfb and a
// window manager, desktop_session.sh): real input through SendInput, real activation, the real
// clipboard, and the real message box, answered as a user answers it.
// Winsock (the datagrams the following test sends) before windows.h, as it asks.
#include <winsock2.h>
// windows.h and what needs it.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/pass.h"
#include "digimode/message.h"
#include "extended/exceptions.h"
#include "tests/expected_labels.h"
#include "tests/faulting_pass.h"
#include "tests/udp_sender.h"
#include "tests/win32_input.h"
#include "win32/antenna_control.h"
#include "win32/fault_report.h"
#include "win32/follow_control.h"
#include "win32/form1.h"
#include "win32/form1_table.h"
#include "win32/map_window.h"
#include "win32/text_controls.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

using testing::Press;
using testing::Type;
using testing::WaitFor;

constexpr char kIncomplete[] = "Invalid input value.  Use escape key to abandon changes.";

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

RECT ClientRectOf(HWND control) {
  RECT bounds;
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

// The extent of a one-line text in a control's font; an empty text measures as one space.
SIZE ExtentIn(HWND control, std::wstring_view text) {
  return TextExtent(control, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                    text.empty() ? L" " : text);
}

std::wstring Clipboard() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return text;
}

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reports are recorded with the control that had the focus when each came.
    previous_ = InstallFaultReporter([this](const std::exception& fault) {
      reports_.push_back(FaultReportText(fault.what()));
      focusAtReport_.push_back(GetFocus());
    });
    Open(StandardPassSteps());
  }

  void TearDown() override {
    // Input still on its way belongs to this test's window.
    WaitFor([] { return GetQueueStatus(QS_ALLINPUT) == 0; });
    form_.reset();
    // The window's end asks the message loop to end: this test's loop goes on to the next test.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    InstallFaultReporter(previous_);
  }

  // Opens the window on steps, shown and active.
  void Open(std::span<const PassStep> steps) {
    form_.reset();
    form_ = std::make_unique<TForm1>(steps);
    ShowWindow(form_->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(form_->Handle());
    ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(1); }));
  }

  HWND Field(int ordinal) const { return form_->MaskEdit(ordinal).Handle(); }
  std::wstring FieldText(int ordinal) const { return TextOf(Field(ordinal)); }
  std::vector<std::wstring> Labels() const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < kLabelCount; ++i)
      texts.push_back(form_->ResultLabel(static_cast<Label>(i)).Caption());
    return texts;
  }
  std::pair<int, int> Selection(int ordinal) const {
    DWORD start = 0, end = 0;
    SendMessageW(Field(ordinal), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  void TypeInto(int ordinal, std::wstring_view text, std::wstring_view shown) {
    Type(text);
    ASSERT_TRUE(WaitFor([&] { return FieldText(ordinal) == shown; })) << FieldText(ordinal);
  }
  void Click(HWND control) {
    const RECT r = ClientRectOf(control);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, (r.bottom - r.top) / 2));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, (r.bottom - r.top) / 2));
  }

  std::unique_ptr<TForm1> form_;
  FaultReporter previous_;
  std::vector<std::string> reports_;
  std::vector<HWND> focusAtReport_;
};

// The window on the common screen densities, worked out by hand from the form and the metrics of
// Wine's fonts: the window's 8-point font grows with the pixels per inch; the form's places and
// sizes, and the outer size of 173 by 272, grow as its "0" has grown from 13 pixels high; the
// notice's own 6-point font keeps its pixels where nothing is scaled.
struct Density {
  int dpi;
  int fontHeight, zeroHeight, noticeFontHeight;
  SIZE outer;
  RECT fields[2];  // on the form at 80,8 and 80,32, 73 by 21
};
constexpr Density kDensities[] = {
    {96, -11, 13, -8, {173, 272}, {{80, 8, 153, 29}, {80, 32, 153, 53}}},
    {120, -14, 16, -10, {213, 335}, {{98, 10, 188, 36}, {98, 39, 188, 65}}},
    {144, -17, 20, -12, {266, 418}, {{123, 12, 235, 45}, {123, 49, 235, 82}}},
    {192, -22, 25, -16, {333, 523}, {{154, 15, 294, 56}, {154, 62, 294, 102}}},
};

// Every control is where the form puts it for the screen, and all of them show at once: labels
// and captions measure their texts in their fonts, captions with four border widths of room.
TEST_F(Win32Window, IsLaidOutFromTheForm) {
  const int dpi = static_cast<int>(GetDpiForWindow(form_->Handle()));
  const auto density = std::find_if(std::begin(kDensities), std::end(kDensities),
                                    [&](const Density& d) { return d.dpi == dpi; });
  ASSERT_NE(density, std::end(kDensities)) << dpi << " pixels per inch";
  RECT frame;
  GetWindowRect(form_->Handle(), &frame);
  EXPECT_EQ(frame.right - frame.left, density->outer.cx);
  EXPECT_EQ(frame.bottom - frame.top, density->outer.cy);
  EXPECT_EQ(TextOf(form_->Handle()), L"Orvalgrid");

  const auto fontHeight = [](HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
  };
  EXPECT_EQ(fontHeight(Field(1)), density->fontHeight);
  EXPECT_EQ(ExtentIn(Field(1), L"0").cy, density->zeroHeight);
  EXPECT_EQ(fontHeight(form_->StaticText(10).Handle()), density->noticeFontHeight);
  for (int ordinal = 1; ordinal <= 2; ++ordinal) {
    SCOPED_TRACE(::testing::Message() << "MaskEdit" << ordinal);
    const RECT field = ClientRectOf(Field(ordinal)), &expected = density->fields[ordinal - 1];
    EXPECT_EQ(field.left, expected.left);
    EXPECT_EQ(field.top, expected.top);
    EXPECT_EQ(field.right, expected.right);
    EXPECT_EQ(field.bottom, expected.bottom);
  }

  RECT client;
  GetClientRect(form_->Handle(), &client);
  EXPECT_EQ(GetWindowLongW(form_->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  int labels = 0, captions = 0, fields = 0;
  for (const FormControl& control : kForm1Controls) {
    SCOPED_TRACE(::testing::Message() << "control " << Narrow(control.name));
    HWND window = nullptr;
    SIZE size{};
    switch (control.kind) {
      case ControlKind::kLabel:
        window = form_->ResultLabel(static_cast<Label>(labels++)).Handle();
        size = ExtentIn(window, L"");
        break;
      case ControlKind::kStaticText:
        window = form_->StaticText(++captions).Handle();
        EXPECT_EQ(TextOf(window), control.text);
        size = ExtentIn(window, control.text);
        size.cx += 4 * GetSystemMetrics(SM_CXBORDER);
        size.cy += 4 * GetSystemMetrics(SM_CYBORDER);
        break;
      case ControlKind::kMaskEdit:
        window = Field(++fields);  // placed above
        break;
    }
    const RECT r = ClientRectOf(window);
    if (control.kind != ControlKind::kMaskEdit) {
      EXPECT_EQ(r.right - r.left, size.cx);
      EXPECT_EQ(r.bottom - r.top, size.cy);
    }
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << "outside the client area of " << client.right << " by " << client.bottom;
  }
}

TEST_F(Win32Window, RecalculatesOnEveryChange) {
  TypeInto(1, L"jo62q", L"JO62Q_");
  EXPECT_EQ(Labels(), std::vector<std::wstring>(kLabelCount));  // not yet six characters
  TypeInto(1, L"m", L"JO62QM");
  Press(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(2); }));
  EXPECT_EQ(Selection(2), std::pair(0, 6));  // entered by Tab: all selected
  TypeInto(2, L"kn23sw", L"KN23SW");
  EXPECT_EQ(Labels(), testing::ExpectedLabels("JO62QM", "KN23SW"));
  // The labels grow to the right from where they stand.
  const RECT distance = ClientRectOf(form_->ResultLabel(kDistance).Handle());
  EXPECT_EQ(distance.right - distance.left,
            ExtentIn(form_->ResultLabel(kDistance).Handle(), Labels()[kDistance]).cx);
  Press(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(1); }));
  Press(VK_BACK);  // the selection of all blanked: every label empties
  ASSERT_TRUE(WaitFor([&] { return FieldText(1) == L"______"; }));
  EXPECT_EQ(Labels(), testing::ExpectedLabels("      ", "KN23SW"));
  EXPECT_TRUE(reports_.empty());
}

// However the user tries to leave an incomplete field, one report comes, with the focus still
// in the field and its first unfilled position selected; the other field is never entered.
TEST_F(Win32Window, IncompleteFieldKeepsTheFocus) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"Tab", [] { Press(VK_TAB); }},
      {"Shift+Tab", [] { Press(VK_TAB, {VK_SHIFT}); }},
      {"Enter", [] { Press(VK_RETURN); }},
      {"click", [this] { Click(Field(2)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    reports_.clear();
    focusAtReport_.clear();
    Press(VK_HOME);
    TypeInto(1, L"jo6", L"JO6___");
    way.leave();
    ASSERT_TRUE(WaitFor([&] { return !reports_.empty(); }));
    // Anything more the attempt brings would be in the queue now.
    WaitFor([] { return GetQueueStatus(QS_ALLINPUT) == 0; });
    EXPECT_EQ(reports_, std::vector<std::string>{kIncomplete});
    EXPECT_EQ(focusAtReport_, std::vector<HWND>{Field(1)});
    EXPECT_EQ(GetFocus(), Field(1));
    EXPECT_EQ(Selection(1), std::pair(3, 4));
    EXPECT_EQ(Selection(2), std::pair(0, 1));  // never entered: nothing selected all
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return FieldText(1) == L"______"; }));
  }
  Press(VK_TAB);  // abandoned: the field may be left
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(2); }));
}

// Every pass faults at the distance here: each change brings one report, and the labels before
// the fault show their new texts.
TEST_F(Win32Window, FaultEndsThePassAndIsReportedOnce) {
  const std::vector<PassStep> steps = testing::PassFaultingAtDistance();
  Open(steps);
  TypeInto(1, L"jo62qm", L"JO62QM");
  ASSERT_TRUE(WaitFor([&] { return reports_.size() == 6; }));
  WaitFor([] { return GetQueueStatus(QS_ALLINPUT) == 0; });
  EXPECT_EQ(reports_, std::vector<std::string>(6, "Invalid floating point operation."));
  std::vector<std::wstring> expected = testing::ExpectedLabels("JO62QM", "      ");
  expected[kDistance] = expected[kBearing] = L"";  // never reached
  EXPECT_EQ(Labels(), expected);
  EXPECT_EQ(GetFocus(), Field(1));
}

// The real box: the application's title, the report, the stop icon and OK; the window disabled
// while it is open, and afterwards enabled, active and with the focus where it was.
TEST_F(Win32Window, ReportsInAMessageBox) {
  InstallFaultReporter(ShowFaultBox);
  struct Seen {
    std::wstring text;
    bool windowEnabled = true;
    bool icon = false;
  };
  static std::vector<Seen> seen;
  static HWND answered;
  seen.clear();
  answered = nullptr;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = FindWindowW(L"#32770", kApplicationTitle);
    if (box == nullptr || box == answered || !IsWindowVisible(box)) return;
    answered = box;
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's message
    HICON icon = nullptr;                     // the icon the box shows
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
          if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
          *reinterpret_cast<HICON*>(found) =
              reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&icon));
    seen.push_back({text, IsWindowEnabled(FindWindowW(TForm1::kClassName, nullptr)) != FALSE,
                    icon != nullptr && icon == LoadIconW(nullptr, IDI_HAND)});
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  TypeInto(1, L"jo", L"JO____");
  Press(VK_RETURN);
  ASSERT_TRUE(
      WaitFor([&] { return seen.size() == 1 && FindWindowW(L"#32770", nullptr) == nullptr; }));
  KillTimer(nullptr, timer);
  EXPECT_EQ(seen[0].text, Widen(kIncomplete));
  EXPECT_FALSE(seen[0].windowEnabled);
  EXPECT_TRUE(seen[0].icon);
  EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
  ASSERT_TRUE(WaitFor([&] { return GetActiveWindow() == form_->Handle(); }));
  EXPECT_EQ(GetFocus(), Field(1));
  TypeInto(1, L"6", L"JO6___");  // typing goes on where it stopped
}

TEST_F(Win32Window, PastesAndCopiesThroughTheMask) {
  ASSERT_TRUE(testing::SetClipboardText(L"jo62 "));
  Press('V', {VK_CONTROL});  // over the selection of all
  ASSERT_TRUE(WaitFor([&] { return FieldText(1) == L"JO62__"; }));
  EXPECT_EQ(Selection(1), std::pair(5, 6));  // the space took the fifth position, refused
  Press(VK_HOME);
  Press(VK_END, {VK_SHIFT});
  Press('C', {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return Clipboard() == L"JO62__"; }));
  // Text from outside (a screen reader, another program) goes through the mask as a paste.
  SendMessageW(Field(2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kn23sw"));
  EXPECT_EQ(FieldText(2), L"KN23SW");
  SendMessageW(Field(2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1234"));
  EXPECT_EQ(FieldText(2), L"__34__");
}

// Characters from an input method go through the mask like typed ones; one the field's code page
// lacks is refused.
TEST_F(Win32Window, TakesInputMethodCharacters) {
  for (const wchar_t c : std::wstring_view(L"jo\u4E2D6\u00E9"))
    SendMessageW(Field(1), WM_IME_CHAR, c, 0);
  EXPECT_EQ(FieldText(1), L"JO6___");  // the CJK character and e-acute are refused at digits
  SendMessageW(Field(1), WM_IME_CHAR, L'2', 0);
  SendMessageW(Field(1), WM_IME_CHAR, L'\u00E9', 0);
  EXPECT_EQ(FieldText(1), L"JO62\u00C9_");
}

TEST_F(Win32Window, ScrollBarsFollowTheLabels) {
  static std::string wide;
  std::vector<PassStep> steps(StandardPassSteps().begin(), StandardPassSteps().end());
  for (PassStep& step : steps) {
    if (step.label == kLatitude1) step.run = [](PassState&, std::string& text) { text = wide; };
  }
  Open(steps);
  const HWND label = form_->ResultLabel(kLatitude1).Handle();
  wide = std::string(60, 'W');
  TypeInto(1, L"jo62qm", L"JO62QM");
  EXPECT_TRUE(GetWindowLongW(form_->Handle(), GWL_STYLE) & WS_HSCROLL);
  SendMessageW(form_->Handle(), WM_HSCROLL, SB_LINERIGHT, 0);  // one line: 8 pixels
  EXPECT_EQ(ClientRectOf(label).left, 80 - 8);
  EXPECT_EQ(ClientRectOf(form_->StaticText(3).Handle()).left, 8 - 8);
  wide = "1";
  Press(VK_BACK);
  ASSERT_TRUE(WaitFor([&] { return FieldText(1) == L"JO62Q_"; }));
  TypeInto(1, L"m", L"JO62QM");
  EXPECT_FALSE(GetWindowLongW(form_->Handle(), GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(ClientRectOf(label).left, 80);  // scrolled back as the range went
}

// The user's decimal separator is read again when Windows announces new regional settings; the
// labels keep their texts until the next pass.
TEST_F(Win32Window, SeparatorFollowsTheRegionalSettings) {
  TypeInto(1, L"jo62qm", L"JO62QM");
  Press(VK_TAB);
  TypeInto(2, L"jo62qn", L"JO62QN");
  const std::wstring before = Labels()[kDistance];
  ASSERT_NE(before.find(L'.'), std::wstring::npos);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  SendMessageW(form_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(Labels()[kDistance], before);
  Press(VK_BACK);
  ASSERT_TRUE(WaitFor([&] { return FieldText(2) == L"JO62Q_"; }));
  TypeInto(2, L"n", L"JO62QN");
  const std::wstring after = Labels()[kDistance];
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L".");
  SendMessageW(form_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  std::wstring comma = before;
  comma[comma.find(L'.')] = L',';
  EXPECT_EQ(after, comma);
}

// Coming back from another window or from the task bar gives the focus to the field that had it,
// with its selection as it was.
TEST_F(Win32Window, ComingBackKeepsTheFocusAndSelection) {
  TypeInto(1, L"jo62qm", L"JO62QM");
  Press(VK_TAB);
  TypeInto(2, L"kn2", L"KN2___");
  const HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW, 0, 0,
                                     200, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(other, SW_SHOWNORMAL);
  SetForegroundWindow(other);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));
  SetForegroundWindow(form_->Handle());
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(2); }));
  EXPECT_EQ(Selection(2), std::pair(3, 4));
  DestroyWindow(other);

  ShowWindow(form_->Handle(), SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(form_->Handle()); }));
  ShowWindow(form_->Handle(), SW_RESTORE);
  SetForegroundWindow(form_->Handle());
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(2); }));
  EXPECT_EQ(Selection(2), std::pair(3, 4));
  EXPECT_TRUE(reports_.empty());
}

// A screen reader reads each field by the caption before it, and each label by its text.
TEST_F(Win32Window, ScreenReadersNameTheControls) {
  TypeInto(1, L"jo62qm", L"JO62QM");
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  const auto name = [](HWND window) {
    IAccessible* accessible = nullptr;
    std::wstring text;
    if (const HRESULT got = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                       reinterpret_cast<void**>(&accessible));
        got != S_OK) {
      ADD_FAILURE() << "AccessibleObjectFromWindow: " << std::hex << got;
      return text;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    if (accessible->get_accName(self, &value) == S_OK && value != nullptr) text = value;
    SysFreeString(value);
    accessible->Release();
    return text;
  };
  EXPECT_EQ(name(Field(1)), L"Locator 1");
  EXPECT_EQ(name(Field(2)), L"Locator 2");
  EXPECT_EQ(name(form_->StaticText(3).Handle()), L"Latitude 1");
  EXPECT_EQ(name(form_->ResultLabel(kLatitude1).Handle()), Labels()[kLatitude1]);
  CoUninitialize();
}

// The map adds its entry to the window menu, with its key, and takes it away again.
TEST_F(Win32Window, MapHasAnEntryInTheWindowMenu) {
  const auto entry = [&] {
    wchar_t text[64] = {};
    GetMenuStringW(GetSystemMenu(form_->Handle(), FALSE), MapWindow::kMenuCommand, text, 64,
                   MF_BYCOMMAND);
    return std::wstring(text);
  };
  auto map = std::make_unique<MapWindow>(*form_);
  EXPECT_EQ(entry(), L"Great-circle &map\tF2");
  map.reset();
  EXPECT_EQ(entry(), L"");
}

// The antenna from the window, against the real daemon beside the test (with_rotctld.sh): the
// window menu's entries turn it and the map follows the turn; without --rotator the first turn
// asks for the address and the registry keeps it; a failure is reported once.
class Win32Antenna : public Win32Window {
 protected:
  static constexpr wchar_t kSettingsKey[] = L"Software\\Orvalgrid";

  void SetUp() override {
    Win32Window::SetUp();
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    map_ = std::make_unique<MapWindow>(*form_);
    TypeInto(1, L"jo92la", L"JO92LA");
    Press(VK_TAB);
    TypeInto(2, L"kp02aa", L"KP02AA");  // the bearing "2.923*", the long path's "182.9*"
  }
  void TearDown() override {
    antenna_.reset();
    map_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    Win32Window::TearDown();
  }

  void Control(std::optional<std::string> address) {
    antenna_.reset();  // a window has one
    antenna_ = std::make_unique<AntennaControl>(*form_, *map_, std::move(address));
  }
  // The map's caption line for the antenna, once it has one.
  std::string Shown() const {
    const std::vector<std::string>& caption = map_->Content().caption;
    return !caption.empty() && caption.back().starts_with("Rotator: ") ? caption.back() : "";
  }
  // Whether the rotator stands at the bearing "2.923*" as the map shows it, within the half
  // degree of arrival (the daemon is the test program's: a test before may have left it anywhere).
  bool StandsAtTheBearing() const {
    const std::optional<MapAntenna>& antenna = map_->Content().antenna;
    return antenna && !antenna->target && std::abs(antenna->azimuth - 2.9) <= 0.5 &&
           Shown().starts_with("Rotator: at ");
  }
  std::wstring Kept() const {
    wchar_t value[256] = {};
    DWORD bytes = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"rotator", RRF_RT_REG_SZ, nullptr, value,
                 &bytes);
    return value;
  }

  const char* daemon_ = std::getenv("ORVALGRID_TEST_ROTATOR");
  std::unique_ptr<MapWindow> map_;
  std::unique_ptr<AntennaControl> antenna_;
};

TEST_F(Win32Antenna, TurnsFromTheWindowMenuAndTheMapFollows) {
  ASSERT_NE(daemon_, nullptr) << "no rotator daemon: run the test through with_rotctld.sh";
  Control(daemon_);
  const auto entry = [&](UINT command) {
    wchar_t text[64] = {};
    GetMenuStringW(GetSystemMenu(form_->Handle(), FALSE), command, text, 64, MF_BYCOMMAND);
    return std::wstring(text);
  };
  EXPECT_EQ(entry(AntennaControl::kTurnCommand), L"&Turn the antenna\tF3");
  EXPECT_EQ(entry(AntennaControl::kTurnLongPathCommand), L"Turn the antenna, &long path\tShift+F3");

  PostMessageW(form_->Handle(), WM_SYSCOMMAND, AntennaControl::kTurnCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return StandsAtTheBearing(); })) << Shown();
  EXPECT_TRUE(IsWindowVisible(map_->Handle()));
  EXPECT_EQ(map_->Content().antenna->target, std::nullopt);
  PostMessageW(form_->Handle(), WM_SYSCOMMAND, AntennaControl::kTurnLongPathCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return map_->Content().antenna->target.has_value(); }));
  EXPECT_NEAR(std::abs(std::remainder(*map_->Content().antenna->target - 182.9, 360.0)), 0, 0.05);
  EXPECT_TRUE(reports_.empty());

  antenna_.reset();  // the window goes: the turn is stopped, and the menu is as it was
  EXPECT_EQ(entry(AntennaControl::kTurnCommand), L"");
}

TEST_F(Win32Antenna, AsksForTheAddressOnceAndKeepsIt) {
  ASSERT_NE(daemon_, nullptr) << "no rotator daemon: run the test through with_rotctld.sh";
  static std::wstring answer;
  static int asked;
  answer = Widen(daemon_);
  asked = 0;
  // Answers the question as a user does: the address typed over the one offered, then OK.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = FindWindowW(L"#32770", L"Rotator");
    if (dialog == nullptr || !IsWindowVisible(dialog)) return;
    wchar_t offered[64] = {};
    GetDlgItemTextW(dialog, 100, offered, 64);
    if (std::wstring_view(offered) == L"127.0.0.1:4533") ++asked;
    SetDlgItemTextW(dialog, 100, answer.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  Control(std::nullopt);
  PostMessageW(form_->Handle(), WM_SYSCOMMAND, AntennaControl::kTurnCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return StandsAtTheBearing(); })) << Shown();
  EXPECT_EQ(Kept(), answer);
  // Asked no more.
  PostMessageW(form_->Handle(), WM_SYSCOMMAND, AntennaControl::kTurnLongPathCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return map_->Content().antenna->target.has_value(); }));
  KillTimer(nullptr, timer);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(Win32Antenna, ReportsAFailureOnce) {
  Control("127.0.0.1:1");  // nobody listens on port 1
  PostMessageW(form_->Handle(), WM_SYSCOMMAND, AntennaControl::kTurnCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return !reports_.empty(); }));
  EXPECT_EQ(reports_,
            std::vector<std::string>{"no rotator at 127.0.0.1:1: no server listens there."});
  Control("shack:99999");
  PostMessageW(form_->Handle(), WM_SYSCOMMAND, AntennaControl::kTurnCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return reports_.size() == 2; }));
  EXPECT_EQ(reports_.back(), "rotator address 'shack:99999': the port runs 1-65535.");
}

// The window following the digital-mode program's datagrams: the fields, the title and the map
// follow them; the window menu's entry (F4) has the antenna follow the station worked.
TEST_F(Win32Window, FollowsTheDigitalModeProgram) {
  const char* daemon = std::getenv("ORVALGRID_TEST_ROTATOR");
  ASSERT_NE(daemon, nullptr) << "no rotator daemon: run the test through with_rotctld.sh";
  MapWindow map(*form_);
  AntennaControl antenna(*form_, map, daemon);
  const int port = testing::FreeUdpPort();
  auto follow =
      std::make_unique<FollowControl>(*form_, map, antenna, net::Address{"127.0.0.1", port});
  const auto worked = [&](const std::string& dxCall, const std::string& deGrid,
                          const std::string& dxGrid) {
    digimode::Status status;
    status.dxCall = dxCall;
    status.deGrid = deGrid;
    status.dxGrid = dxGrid;
    testing::SendDatagram("127.0.0.1", port, digimode::WriteMessage({2, "WSJT-X", status}));
  };
  const auto standsNear = [&](double azimuth) {
    const std::optional<MapAntenna>& shown = map.Content().antenna;
    return shown && !shown->target && std::abs(shown->azimuth - azimuth) <= 0.5;
  };

  worked("UA9ABC", "JO92", "KP02");  // the bearing 5.295* between the true centres
  // Four characters show incomplete, the blanks of the mask after them.
  ASSERT_TRUE(WaitFor([&] { return FieldText(2) == L"KP02__"; })) << Narrow(FieldText(2));
  EXPECT_EQ(FieldText(1), L"JO92__");
  EXPECT_EQ(TextOf(form_->Handle()), L"Orvalgrid - UA9ABC");
  EXPECT_TRUE(map.Content().caption.at(0).ends_with("between the true centres of the cells"));
  wchar_t entry[64] = {};
  GetMenuStringW(GetSystemMenu(form_->Handle(), FALSE), FollowControl::kFollowCommand, entry, 64,
                 MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(entry), L"&Follow with the antenna\tF4");
  PostMessageW(form_->Handle(), WM_SYSCOMMAND, FollowControl::kFollowCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return standsNear(5.3); }));
  worked("UA9ABC", "JO92LA", "KP02AA");  // 2.923*
  ASSERT_TRUE(WaitFor([&] { return standsNear(2.9); }));
  EXPECT_EQ(Labels()[kBearing], L"2.923*");
  // The operator clears the DX call: the title names none.
  worked("", "JO92LA", "KP02AA");
  EXPECT_TRUE(WaitFor([&] { return TextOf(form_->Handle()) == L"Orvalgrid"; }));
  EXPECT_TRUE(reports_.empty());

  follow.reset();  // the window goes: the menu is as it was
  entry[0] = L'\0';
  GetMenuStringW(GetSystemMenu(form_->Handle(), FALSE), FollowControl::kFollowCommand, entry, 64,
                 MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(entry), L"");
}

// The map looks the same at 96, 120, 144 and 192 dpi: its texts are as much larger than those
// of the same window at 96 dpi as the screen's pixels are denser, as the form's are. The picture
// is drawn once for every change of the fields or the size, not again for a paint that changes
// nothing.
TEST_F(Win32Window, MapIsDrawnForTheScreenOncePerChange) {
  auto map = std::make_unique<MapWindow>(*form_);
  map->Open();
  ASSERT_TRUE(WaitFor([&] { return map->Drawings() == 1; }));
  const double scale = GetDpiForWindow(map->Handle()) / 96.0;
  RECT client;
  GetClientRect(map->Handle(), &client);
  const Picture at96 = DrawMap(map->Content(), static_cast<int>(std::lround(client.right / scale)),
                               static_cast<int>(std::lround(client.bottom / scale)));
  const auto caption = [](const Picture& picture) {
    return std::find_if(picture.texts.begin(), picture.texts.end(),
                        [](const Text& t) { return t.text.starts_with("Grey line"); })
        ->size;
  };
  EXPECT_NEAR(caption(map->Drawn()), caption(at96) * scale, 0.1 * scale)
      << GetDpiForWindow(map->Handle()) << " pixels per inch";

  RedrawWindow(map->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(map->Drawings(), 1);
  TypeInto(1, L"jo92la", L"JO92LA");
  ASSERT_TRUE(WaitFor([&] { return map->Drawings() > 1; }));
  RECT frame;
  GetWindowRect(map->Handle(), &frame);
  const int drawings = map->Drawings();
  SetWindowPos(map->Handle(), nullptr, 0, 0, frame.right - frame.left + 40,
               frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitFor([&] { return map->Drawings() == drawings + 1; }));
  RedrawWindow(map->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(map->Drawings(), drawings + 1);
}

TEST_F(Win32Window, AgreesToTheSessionEnding) {
  EXPECT_EQ(SendMessageW(form_->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
}

// The field's context menu, opened from the keyboard and used as a user uses it: the item's
// accelerator typed while the menu is open.
TEST_F(Win32Window, ContextMenuWorksThroughTheMask) {
  struct Row {
    const char* name;
    wchar_t accelerator;
    const wchar_t* shown;
    const wchar_t* clipboard;
  };
  const Row rows[] = {
      {"Paste over all", L'P', L"KN23S_", L"kn23s"},
      {"Copy", L'C', L"KN23S_", L"KN23S_"},
      {"Cut", L'T', L"______", L"KN23S_"},
  };
  ASSERT_TRUE(testing::SetClipboardText(L"kn23s"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    static wchar_t accelerator;
    accelerator = row.accelerator;
    SendMessageW(Field(1), EM_SETSEL, 0, -1);  // all, as a screen reader selects it
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
      if (!IsWindowVisible(FindWindowW(L"#32768", nullptr))) return;
      Type(std::wstring_view(&accelerator, 1));
    });
    SendMessageW(Field(1), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Field(1)), -1);
    KillTimer(nullptr, timer);
    EXPECT_EQ(FieldText(1), row.shown);
    EXPECT_EQ(Clipboard(), row.clipboard);
  }
  EXPECT_TRUE(reports_.empty());
}

// A right click into the field that has not the focus enters it before its menu opens: what the
// menu does there is checked when the field is left, and Escape takes it back.
TEST_F(Win32Window, ContextMenuEntersTheFieldFirst) {
  TypeInto(1, L"kn23sw", L"KN23SW");
  Press(VK_LEFT);  // the cursor on the last letter
  Press(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == Field(2); }));
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    if (IsWindowVisible(FindWindowW(L"#32768", nullptr))) Type(L"D");  // Delete
  });
  const RECT field = ClientRectOf(Field(1));
  POINT middle{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
  ClientToScreen(form_->Handle(), &middle);
  testing::RightClickAt(middle);
  const bool deleted = WaitFor([&] { return FieldText(1) == L"KN23S_"; });
  KillTimer(nullptr, timer);
  ASSERT_TRUE(deleted) << Narrow(FieldText(1));
  EXPECT_EQ(GetFocus(), Field(1));
  Press(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return !reports_.empty(); }));
  EXPECT_EQ(reports_, std::vector<std::string>{kIncomplete});
  EXPECT_EQ(GetFocus(), Field(1));
  Press(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return FieldText(1) == L"KN23SW"; })) << Narrow(FieldText(1));
}

// The last-resort report of a failed start: no owner, "Application Error", the exception's class
// and message, the stop icon; the program's exit code is 1.
TEST(Win32StartupFailure, IsReportedInATaskModalBox) {
  static std::wstring title, text;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = FindWindowW(L"#32770", L"Application Error");
    if (box == nullptr || !IsWindowVisible(box)) return;
    wchar_t message[256] = {};
    GetDlgItemTextW(box, 0xFFFF, message, 256);
    text = message;
    title = L"Application Error";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(ReportStartupFailure(EInvalidOp("Invalid floating point operation")), 1);
  KillTimer(nullptr, timer);
  EXPECT_EQ(title, L"Application Error");
  EXPECT_EQ(text,
            L"Exception EInvalidOp in module win32_window_test.exe at 00000000.\n"
            L"Invalid floating point operation.");
}

}  // namespace
}  // namespace orvalgrid
