// The Windows window from outside, as a user and a screen reader meet it: this program starts
// orvalgrid.exe, finds its window and controls by class and caption, types with SendInput, reads
// texts with WM_GETTEXT and answers the message box. Runs under Wine on a desktop of its own.
//
//   win32_driver_test [GoogleTest options] [PATH-TO-orvalgrid.exe | PATH-TO-INSTALLER]
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/pass.h"
#include "map/draw_map.h"
#include "map/pair_map.h"
#include "rotator/client.h"
#include "tests/expected_labels.h"
#include "tests/win32_input.h"
#include "win32/map_window.h"

namespace orvalgrid {
namespace {

using testing::Press;
using testing::Type;
using testing::WaitFor;

std::filesystem::path program;  // orvalgrid.exe

constexpr wchar_t kIncomplete[] = L"Invalid input value.  Use escape key to abandon changes.";

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring Wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

// The running program and what of it a user sees.
class Orvalgrid {
 public:
  explicit Orvalgrid(WORD show = SW_SHOWNORMAL, std::wstring_view arguments = L"") {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    std::wstring line = L"\"" + program.wstring() + L"\"" + std::wstring(arguments);
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      ADD_FAILURE() << "cannot start " << program;
      return;
    }
    WaitForInputIdle(process_.hProcess, 20'000);
    EXPECT_TRUE(WaitFor([&] { return (window_ = FindWindowOfProcess()) != nullptr; }));
    // The controls in reading order: each field and label follows its caption.
    EnumChildWindows(
        window_,
        [](HWND child, LPARAM self) {
          reinterpret_cast<Orvalgrid*>(self)->controls_.push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
  }

  ~Orvalgrid() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 2);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }

  HWND Window() const { return window_; }
  // The map's window, shown or not.
  HWND Map() const { return WindowOfProcess(MapWindow::kClassName, nullptr); }
  HWND Caption(std::wstring_view text) const {
    for (const HWND control : controls_) {
      if (TextOf(control) == text) return control;
    }
    return nullptr;
  }
  // The control that follows a caption: its field or its result label.
  HWND Named(std::wstring_view caption) const {
    const auto at = std::find(controls_.begin(), controls_.end(), Caption(caption));
    return at != controls_.end() && at + 1 != controls_.end() ? *(at + 1) : nullptr;
  }
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
  }
  using Range = std::pair<DWORD, DWORD>;
  Range Selection(HWND field) const {
    const LRESULT packed = SendMessageW(field, EM_GETSEL, 0, 0);
    return {LOWORD(packed), HIWORD(packed)};
  }
  // The program's message boxes now open.
  std::vector<HWND> Boxes() const {
    std::vector<HWND> boxes;
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box != nullptr;
         box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(box, &owner);
      if (owner == process_.dwProcessId && IsWindowVisible(box)) boxes.push_back(box);
    }
    return boxes;
  }
  HANDLE Process() const { return process_.hProcess; }
  // Waits until the program has handled all input sent to it.
  void Settle() const { WaitForInputIdle(process_.hProcess, 20'000); }
  // The exit code once the program has ended; -1 if it does not end within 20 seconds.
  long ExitCode() const {
    DWORD code = 0;
    if (WaitForSingleObject(process_.hProcess, 20'000) != WAIT_OBJECT_0) return -1;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  HWND FindWindowOfProcess() const { return WindowOfProcess(L"TForm1", L"Orvalgrid"); }
  HWND WindowOfProcess(const wchar_t* className, const wchar_t* title) const {
    for (HWND w = FindWindowExW(nullptr, nullptr, className, title); w != nullptr;
         w = FindWindowExW(nullptr, w, className, title)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == process_.dwProcessId) return w;
    }
    return nullptr;
  }

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  std::vector<HWND> controls_;
};

// A session as a user has it: typing, the results, the completeness check with its one box,
// Escape, a paste at the cursor, another window and back, and closing with Alt+F4.
TEST(Win32Driver, UserSession) {
  Orvalgrid app;
  const HWND window = app.Window();
  ASSERT_NE(window, nullptr);
  const HWND field1 = app.Named(L"Locator 1"), field2 = app.Named(L"Locator 2");
  ASSERT_NE(field1, nullptr);
  ASSERT_NE(field2, nullptr);
  // The results as the window shows them: the driver may read them between a field's text and
  // the labels it changes, when the window's thread takes the driver's messages in between.
  const auto labels = [&] {
    std::vector<std::wstring> texts;
    for (const std::string_view caption : kLabelCaptions)
      texts.push_back(TextOf(app.Named(Wide(caption))));
    return texts;
  };
  SetForegroundWindow(window);
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == field1; }));
  EXPECT_EQ(labels(), std::vector<std::wstring>(kLabelCount));

  Type(L"jo62qm");
  Press(VK_TAB);
  Type(L"kn23sw");
  ASSERT_TRUE(WaitFor([&] { return TextOf(field2) == L"KN23SW"; }));
  EXPECT_EQ(TextOf(field1), L"JO62QM");
  EXPECT_TRUE(WaitFor([&] { return labels() == testing::ExpectedLabels("JO62QM", "KN23SW"); }));

  // Back to the first field (all selected), an incomplete locator, and Tab: one box.
  Press(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == field1; }));
  Type(L"jo6");
  Press(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return !app.Boxes().empty(); }));
  const HWND box = app.Boxes().front();
  wchar_t text[128] = {}, title[64] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 128);
  GetWindowTextW(box, title, 64);
  EXPECT_EQ(std::wstring(text), kIncomplete);
  EXPECT_EQ(std::wstring(title), L"Orvalgrid");
  EXPECT_FALSE(IsWindowEnabled(window));
  SetForegroundWindow(box);
  Press(VK_RETURN);  // OK
  ASSERT_TRUE(WaitFor([&] { return app.Boxes().empty(); }));
  app.Settle();
  EXPECT_TRUE(app.Boxes().empty());  // one box, no second one
  EXPECT_TRUE(IsWindowEnabled(window));
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == field1; }));
  EXPECT_EQ(TextOf(field1), L"JO6___");
  EXPECT_EQ(app.Selection(field1), Orvalgrid::Range(3, 4));

  Press(VK_ESCAPE);  // back to the text at entry
  ASSERT_TRUE(WaitFor([&] { return TextOf(field1) == L"JO62QM"; }));
  EXPECT_TRUE(WaitFor([&] { return labels() == testing::ExpectedLabels("JO62QM", "KN23SW"); }));

  // A paste at the cursor, in the second field's third position.
  ASSERT_TRUE(testing::SetClipboardText(L"45ab"));
  Press(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == field2; }));
  Press(VK_HOME);
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  Press('V', {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return TextOf(field2) == L"KN45AB"; }));
  EXPECT_TRUE(WaitFor([&] { return labels() == testing::ExpectedLabels("JO62QM", "KN45AB"); }));

  // Away to another window and back: the focus and the selection are where they were.
  const auto selection = app.Selection(field2);
  const HWND other = CreateWindowExW(0, L"STATIC", L"Another window", WS_OVERLAPPEDWINDOW, 0, 0,
                                     300, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(other, SW_SHOWNORMAL);
  SetForegroundWindow(other);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));
  DestroyWindow(other);  // closed: the window manager gives Orvalgrid the focus back
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window && app.Focus() == field2; }));
  EXPECT_EQ(app.Selection(field2), selection);

  Press(VK_F4, {VK_MENU});
  EXPECT_EQ(app.ExitCode(), 0);
}

// Where the station marks of a picture lie on the screen: the far end's, then the centre's.
std::vector<POINT> MarksOnScreen(HWND window, const MapContent& content) {
  RECT client;
  GetClientRect(window, &client);
  std::vector<POINT> marks;
  for (const Shape& shape : DrawMap(content, client.right, client.bottom).shapes) {
    if (shape.ink != Ink::kStation) continue;
    double x = 0, y = 0;
    for (const Point& p : shape.paths[0]) x += p.x, y += p.y;
    POINT mark{std::lround(x / shape.paths[0].size()), std::lround(y / shape.paths[0].size())};
    ClientToScreen(window, &mark);
    marks.push_back(mark);
  }
  return marks;
}

COLORREF ScreenColour(POINT at) {
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

const COLORREF kStationColour = RGB(
    Colour(Ink::kStation) >> 16, (Colour(Ink::kStation) >> 8) & 0xff, Colour(Ink::kStation) & 0xff);

// The map as a user opens it: F2 shows it beside the window, which keeps the keyboard; it follows
// what is typed, read back from the screen; closed, it leaves the program running, and the
// window menu brings it back; closing the window ends the program.
TEST(Win32Driver, MapFollowsTheFields) {
  Orvalgrid app;
  const HWND window = app.Window(), map = app.Map();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(IsWindowVisible(map));
  SetForegroundWindow(window);
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == app.Named(L"Locator 1"); }));
  Type(L"jo92la");
  Press(VK_F2);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(map) != FALSE; }));
  app.Settle();
  EXPECT_EQ(GetForegroundWindow(), window);
  EXPECT_EQ(TextOf(app.Named(L"Locator 1")), L"JO92LA");

  Press(VK_TAB);
  Type(L"kn23sw");
  ASSERT_TRUE(WaitFor([&] { return TextOf(app.Named(L"Locator 2")) == L"KN23SW"; }));
  // The map's content now, its caption's lines with the sun's, which place the disc.
  const std::vector<POINT> marks =
      MarksOnScreen(map, PairMapContent("JO92LA", "KN23SW", Unit::kKilometres, std::time(nullptr)));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_TRUE(WaitFor([&] { return ScreenColour(marks[0]) == kStationColour; }));
  EXPECT_EQ(ScreenColour(marks[1]), kStationColour);

  PostMessageW(map, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(map) == FALSE; }));
  EXPECT_EQ(WaitForSingleObject(app.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // The window menu's entry, chosen as the menu sends it (the desktop's window manager keeps
  // Alt+Space for its own menu).
  PostMessageW(window, WM_SYSCOMMAND, MapWindow::kMenuCommand, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(map) != FALSE; }));

  SetForegroundWindow(window);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }));
  Press(VK_F4, {VK_MENU});
  EXPECT_EQ(app.ExitCode(), 0);
}

// The antenna as a user turns it, against the real daemon on this machine (outside Wine): F3
// turns it to the bearing shown, read back from the daemon; Shift+F3 to the long path's, and
// Escape in the map stops it on the way.
TEST(Win32Driver, FunctionKeysTurnTheAntenna) {
  const char* where = std::getenv("ORVALGRID_TEST_ROTATOR");
  ASSERT_NE(where, nullptr) << "no rotator daemon: run the test through with_rotctld.sh";
  rotator::RotatorClient daemon(rotator::DaemonAddress(where));
  const auto azimuth = [&] { return daemon.ReadPosition().azimuth; };
  Orvalgrid app(SW_SHOWNORMAL, L" --rotator " + Wide(where));
  const HWND window = app.Window(), map = app.Map();
  ASSERT_NE(map, nullptr);
  SetForegroundWindow(window);
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == app.Named(L"Locator 1"); }));
  Type(L"jo92la");
  Press(VK_TAB);
  Type(L"kp02aa");  // the bearing "2.923*", the long path's "182.9*"
  ASSERT_TRUE(WaitFor([&] { return TextOf(app.Named(L"Bearing")) == L"2.923*"; }));
  Press(VK_F3);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(map) != FALSE; }));
  EXPECT_TRUE(WaitFor([&] { return std::abs(azimuth() - 2.9) < 0.05; }));

  Press(VK_F3, {VK_SHIFT});
  EXPECT_TRUE(WaitFor([&] { return std::abs(azimuth() - 2.9) > 10; }));
  SetForegroundWindow(map);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == map; }));
  Press(VK_ESCAPE);
  double last = azimuth();
  EXPECT_TRUE(WaitFor([&] {
    Sleep(200);  // the dummy rotator moves a degree in that time
    return std::exchange(last, azimuth()) == last;
  }));
  EXPECT_LT(std::abs(last), 100);
  EXPECT_TRUE(app.Boxes().empty());
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(app.ExitCode(), 0);
}

TEST(Win32Driver, MapOptionOpensTheMapBesideTheWindow) {
  Orvalgrid app(SW_SHOWNORMAL, L" --map");
  ASSERT_NE(app.Map(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(app.Map()) != FALSE; }));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == app.Window(); }));
  PostMessageW(app.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(app.ExitCode(), 0);
}

TEST(Win32Driver, EndsWithTheSession) {
  Orvalgrid app;
  ASSERT_NE(app.Window(), nullptr);
  EXPECT_EQ(SendMessageW(app.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  SendMessageTimeoutW(app.Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5'000,
                      nullptr);
  EXPECT_EQ(app.ExitCode(), 0);
}

// A shortcut set to run maximised or minimised opens the window so; any other start normally.
TEST(Win32Driver, OpensAsItsShortcutSays) {
  struct Row {
    WORD show;
    bool maximised, minimised;
  };
  for (const Row row : {Row{SW_SHOWMAXIMIZED, true, false}, Row{SW_SHOWMINNOACTIVE, false, true},
                        Row{SW_HIDE, false, false}}) {
    SCOPED_TRACE(row.show);
    Orvalgrid app(row.show);
    ASSERT_NE(app.Window(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(app.Window()) != FALSE; }));
    EXPECT_EQ(IsZoomed(app.Window()) != FALSE, row.maximised);
    EXPECT_EQ(IsIconic(app.Window()) != FALSE, row.minimised);
    PostMessageW(app.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app.ExitCode(), 0);
  }
}

// The manifest built into a program file; empty if it has none.
std::string ManifestOf(const std::filesystem::path& path) {
  const HMODULE file = LoadLibraryExW(path.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (file == nullptr) return "";
  std::string manifest;
  if (const HRSRC found = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    manifest.assign(static_cast<const char*>(LockResource(LoadResource(file, found))),
                    SizeofResource(file, found));
  }
  FreeLibrary(file);
  return manifest;
}

// What Windows shows of the program file: its version, its icon, and the manifest that asks for
// per-monitor pixels per inch and the common controls' visual styles.
TEST(Win32Driver, CarriesItsVersionIconAndManifest) {
  DWORD unused = 0;
  std::vector<char> version(GetFileVersionInfoSizeW(program.c_str(), &unused));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\040904B0\\ProductVersion", &value,
                             &length));
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), Wide(ORVALGRID_VERSION));
  ASSERT_TRUE(
      VerQueryValueW(version.data(), L"\\StringFileInfo\\040904B0\\ProductName", &value, &length));
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"Orvalgrid");

  const HMODULE file = LoadLibraryExW(program.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(file, nullptr);
  const HICON icon = static_cast<HICON>(LoadImageW(file, L"MAINICON", IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon != nullptr) DestroyIcon(icon);
  FreeLibrary(file);
  const std::string manifest = ManifestOf(program);
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

// What the user sees in a console: its screen buffer's characters, row after row.
std::wstring ScreenOf(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(console, &info)) return L"";
  std::wstring screen(static_cast<std::size_t>(info.dwSize.X) * (info.dwCursorPosition.Y + 1),
                      L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console, screen.data(), static_cast<DWORD>(screen.size()), {0, 0},
                              &read);
  screen.resize(read);
  return screen;
}

// A double click in Explorer gives the tool a console of its own and no arguments: it shows its
// help there, under its own name, and waits for a key, where it would otherwise wait silently for
// lines to read.
TEST(Win32Driver, ToolStartedFromExplorerExplainsItselfAndWaitsForAKey) {
  const std::filesystem::path tool = program.parent_path() / ORVALGRID_TOOL_FROM_WINDOW;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = L"\"" + tool.wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(tool.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                             nullptr, nullptr, &startup, &process))
      << tool;
  // The tool names its console window once it has found the console its own; only then does
  // this test join the console to look at it as the user does (joining earlier would make the
  // console a shared one).
  ASSERT_TRUE(WaitFor([] { return FindWindowW(nullptr, L"orvalgrid-qrb") != nullptr; }));
  FreeConsole();
  ASSERT_TRUE(AttachConsole(process.dwProcessId));
  const auto console = [](const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  };
  const HANDLE output = console(L"CONOUT$");
  std::wstring screen;
  EXPECT_TRUE(WaitFor([&] {
    screen = ScreenOf(output);
    return screen.find(L"Press any key to close this window.") != std::wstring::npos;
  })) << std::string(screen.begin(), screen.end());
  EXPECT_NE(screen.find(L"Usage: orvalgrid-qrb"), std::wstring::npos);
  EXPECT_NE(screen.find(L".\\orvalgrid-qrb JO62QM KN23SW"), std::wstring::npos);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  const HANDLE input = console(L"CONIN$");
  INPUT_RECORD key[2] = {};
  for (int i = 0; i < 2; ++i) {
    key[i].EventType = KEY_EVENT;
    key[i].Event.KeyEvent.bKeyDown = i == 0;
    key[i].Event.KeyEvent.wRepeatCount = 1;
    key[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
    key[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
  }
  DWORD written = 0;
  EXPECT_TRUE(WriteConsoleInputW(input, key, 2, &written));
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20'000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(input);
  CloseHandle(output);
  FreeConsole();
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

// The installer as a user first sees it, when the program under test is the installer (the
// installer test runs this alone): its own name and version in the title and at the foot of
// every page, nobody else's; for the current user by default; sharp on screens above 96 pixels
// per inch.
TEST(Win32Driver, DISABLED_InstallerShowsOrvalgrid) {
  const std::wstring title = L"Orvalgrid " + Wide(ORVALGRID_VERSION) + L" Setup";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = L"\"" + program.wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  HWND window = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    window = FindWindowW(nullptr, title.c_str());
    return window != nullptr && IsWindowVisible(window);
  }));
  std::vector<std::wstring> texts;
  std::vector<HWND> checked;
  if (window != nullptr) {
    EXPECT_EQ(TextOf(window), title);  // no trailing space
    // The page is made after the window shows: wait for its choices.
    WaitFor([&] {
      texts.clear();
      checked.clear();
      auto seen = std::pair(&texts, &checked);
      EnumChildWindows(
          window,
          [](HWND child, LPARAM found) {
            const auto [allTexts, allChecked] = *reinterpret_cast<decltype(seen)*>(found);
            allTexts->push_back(TextOf(child));
            if (SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) allChecked->push_back(child);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&seen));
      return !checked.empty();
    });
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      L"Orvalgrid " + Wide(ORVALGRID_VERSION) + L" - The Orvalgrid developers"),
            texts.end());
  for (const std::wstring& text : texts)
    EXPECT_EQ(text.find(L"Nullsoft"), std::wstring::npos) << std::string(text.begin(), text.end());
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(TextOf(checked[0]), L"Only for &me");
  // Cancelled as a user cancels it: the installer asks whether to quit, and is told yes.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) return true;
    static HWND installer;
    installer = window;
    EnumThreadWindows(
        process.dwThreadId,
        [](HWND box, LPARAM) {
          if (box != installer && IsWindowVisible(box)) PostMessageW(box, WM_COMMAND, IDYES, 0);
          return TRUE;
        },
        0);
    return false;
  }));
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);

  const std::string manifest = ManifestOf(program);
  EXPECT_NE(manifest.find("dpiAware"), std::string::npos);
  EXPECT_NE(manifest.find("asInvoker"), std::string::npos);
}

}  // namespace
}  // namespace orvalgrid

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // The program under test: the one named, else the build's, relative to this test's folder.
  orvalgrid::program = argc > 1 ? std::filesystem::path(argv[1])
                                : std::filesystem::path(self).parent_path() / ORVALGRID_WINDOW_EXE;
  return RUN_ALL_TESTS();
}
