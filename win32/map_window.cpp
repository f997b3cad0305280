/*
 * Keeps a map of the form's two fields in a window of its own, which the form owns. Follow takes
 * the fields' texts into content_ and drops the finished bitmap; the next WM_PAINT draws a new one
 * off screen and copies it to the window. A change of size or density drops only the bitmap, as
 * the content still holds. Paints in between just copy. Closing hides the window, so the menu
 * entry or the function key can show it again.
 */
#include "win32/map_window.h"

#include <commctrl.h>

#include <stdexcept>

#include "frontend/fault_reporting.h"
#include "frontend/map_view.h"
#include "win32/map_painter.h"
#include "win32/owned_window.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

constexpr UINT_PTR kClock = 1;
constexpr UINT_PTR kFormSubclass = 1;
constexpr int kDesignedDpi = 96;

// A WM_PAINT's drawing context, from BeginPaint to EndPaint.
class PaintScope {
 public:
  // BeginPaint also marks the window's invalid area as painted; without it Windows would keep
  // sending WM_PAINT. It fills paint_, which is therefore declared before dc_.
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_;
  HDC dc_;
};

}  // namespace

// A bitmap to draw on off screen, copied to the window at once: no flicker while the picture
// builds up, and kept for the paints that change nothing.
class OffScreen {
 public:
  // The bitmap is made to match the screen's context, not dc_: a new memory context holds a
  // monochrome bitmap, and one matched to it would have no colours. The members' order matters,
  // since each initialiser uses those before it.
  OffScreen(HDC screen, int width, int height)
      : dc_(CreateCompatibleDC(screen)),
        bitmap_(CreateCompatibleBitmap(screen, width, height)),
        old_(SelectObject(dc_, bitmap_)) {}
  ~OffScreen() {
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  OffScreen(const OffScreen&) = delete;
  OffScreen& operator=(const OffScreen&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

MapWindow::MapWindow(TForm1& form) : form_(form) {
  static const ATOM registered = [] {
    WNDCLASSEXW map{};
    map.cbSize = sizeof map;
    map.lpfnWndProc = Procedure;
    map.hInstance = GetModuleHandleW(nullptr);
    map.hIcon = LoadIconW(map.hInstance, L"MAINICON");
    map.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    map.lpszClassName = kClassName;
    return RegisterClassExW(&map);
  }();
  if (registered == 0) throw std::runtime_error("The map's window class cannot be registered");
  const UINT dpi = GetDpiForWindow(form.Handle());
  // Created hidden, until Open. The form as owner keeps the map above it and takes the map down
  // with it. The size grows with the screen's density: at 144 pixels per inch, a length of 600
  // becomes 900.
  window_ = CreateWindowExW(0, kClassName, Widen(kMapTitle).c_str(), WS_OVERLAPPEDWINDOW,
                            CW_USEDEFAULT, CW_USEDEFAULT, MulDiv(kMapWidth, dpi, kDesignedDpi),
                            MulDiv(kMapHeight, dpi, kDesignedDpi), form.Handle(), nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) throw std::runtime_error("The map's window cannot be created");
  // The form's window menu opens the map too.
  const HMENU menu = GetSystemMenu(form.Handle(), FALSE);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kMenuCommand, Widen(kMapMenuEntry).c_str());
  SetWindowSubclass(form.Handle(), FormProcedure, kFormSubclass, reinterpret_cast<DWORD_PTR>(this));
  // The form's change handlers call this outside their own fault reporting, so faults are caught
  // here.
  form.OnFieldsChanged([this] { ReportingFaults([this] { ShowFields(); }); });
  SetTimer(window_, kClock, kMapRedrawMilliseconds, nullptr);
  // Gives content_ its first value before any paint can need it.
  Follow();
}

MapWindow::~MapWindow() {
  // The form can outlive the map, so the listener, which holds this object's address, is taken
  // away first.
  form_.OnFieldsChanged(nullptr);
  if (form_.Handle() != nullptr) {
    RemoveWindowSubclass(form_.Handle(), FormProcedure, kFormSubclass);
    // Resetting drops all entries added to the window menu, not just the map's.
    GetSystemMenu(form_.Handle(), TRUE);  // the window menu as it was
  }
  // The window's timer ends with it.
  if (window_ != nullptr) DestroyWindow(window_);
}

void MapWindow::Open() {
  // A visible map keeps its state, such as maximised, where SW_SHOWNOACTIVATE would restore it to
  // normal size. Neither command activates it, so typing stays in the form.
  ShowWindow(window_, IsWindowVisible(window_) ? SW_SHOWNA : SW_SHOWNOACTIVATE);
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool MapWindow::Translate(const MSG& message) {
  // The map is owned by the form but is not its child, so the key pressed in the map itself is not
  // taken here.
  if (!form_.FunctionKeyDown(message, kMapFunctionKey)) return false;
  ReportingFaults([this] { Open(); });
  return true;
}

void MapWindow::Follow() {
  content_ = ContentOf(form_.MaskEdit(1).Text(), form_.MaskEdit(2).Text());
  drawn_.reset();
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK MapWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  return OwnedWindowProcedure<MapWindow, &MapWindow::window_, &MapWindow::Handle>(window, message,
                                                                                  w, l);
}

LRESULT MapWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Nonzero tells Windows the background is done, so the old picture stays until the new one
      // is copied over it.
      return 1;  // the picture covers all of it
    case WM_SIZE:
      drawn_.reset();
      // All of the window is invalidated, because the picture is fitted to the whole client area
      // and not just to the strip a resize uncovers.
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_DPICHANGED: {  // moved to a screen of another density: the size it suggests
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // The density is drawn into the picture as its scale, so the bitmap is out of date even if
      // the size stays the same.
      drawn_.reset();
      return 0;
    }
    case WM_TIMER:
      Follow();
      return 0;
    case WM_CLOSE:
      // DefWindowProcW would destroy the window here.
      ShowWindow(window_, SW_HIDE);  // to be opened again
      return 0;
    default:
      return DefWindowProcW(window_, message, w, l);
  }
}

LRESULT CALLBACK MapWindow::FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                          DWORD_PTR self) {
  if (message == WM_SYSCOMMAND && (w & 0xFFF0) == kMenuCommand) {
    ReportingFaults([self] { reinterpret_cast<MapWindow*>(self)->Open(); });
    return 0;
  }
  return DefSubclassProc(window, message, w, l);
}

void MapWindow::Paint() {
  const PaintScope paint(window_);
  RECT client;
  GetClientRect(window_, &client);
  if (!drawn_) {
    drawn_ = std::make_unique<OffScreen>(paint.Dc(), client.right, client.bottom);
    // The cast keeps the fraction: 144 pixels per inch gives 1.5, where whole-number division
    // would give 1.
    const double scale = static_cast<double>(GetDpiForWindow(window_)) / kDesignedDpi;
    picture_ = DrawMap(content_, client.right, client.bottom, scale);
    PaintPicture(drawn_->Dc(), picture_);
    ++drawings_;
  }
  BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, drawn_->Dc(), 0, 0, SRCCOPY);
}

}  // namespace orvalgrid
