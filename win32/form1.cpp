#include "win32/form1.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <numeric>
#include <stdexcept>
#include <string>

#include "numtext/decimal_point.h"
#include "win32/fault_report.h"
#include "win32/form1_table.h"
#include "win32/owned_window.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

// The form is laid out at 96 pixels per inch, where its font's "0" is 13 pixels high.
constexpr int kDesignedDpi = 96;
constexpr int kDesignedTextHeight = 13;
constexpr int kPointsPerInch = 72;
constexpr int kScrollLineStep = 8;

// The Windows font for each family the form names.
struct FontFamily {
  std::wstring_view form, windows;
};
constexpr FontFamily kFontFamilies[] = {{L"Sans Serif", L"MS Sans Serif"}};

HFONT MakeFont(std::wstring_view family, int height) {
  const auto known = std::find_if(std::begin(kFontFamilies), std::end(kFontFamilies),
                                  [&](const FontFamily& f) { return f.form == family; });
  const std::wstring name(known != std::end(kFontFamilies) ? known->windows : family);
  const HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, name.c_str());
  if (font == nullptr) throw std::runtime_error("The window's font cannot be made");
  return font;
}

// The number at the end of a control's name: 10 for StaticText10.
std::size_t Ordinal(std::wstring_view name) {
  const auto digits = std::find_if(name.begin(), name.end(), [](wchar_t c) { return iswdigit(c); });
  return static_cast<std::size_t>(std::stoi(std::wstring(digits, name.end())));
}

}  // namespace

TForm1::TForm1(std::span<const PassStep> steps) : steps_(steps.begin(), steps.end()) {
  static const ATOM registered = [] {
    // The common controls' edit and static classes, in the visual style the manifest asks for.
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = Procedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hIcon = LoadIconW(form.hInstance, L"MAINICON");
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kClassName;
    return RegisterClassExW(&form);
  }();
  if (registered == 0) throw std::runtime_error("The window class cannot be registered");
  const FormWindow& frame = kForm1Window;
  window_ = CreateWindowExW(0, kClassName, frame.caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            frame.left, frame.top, frame.width, frame.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) throw std::runtime_error("The window cannot be created");
  try {
    CreateControls();
    Layout(GetDpiForWindow(window_));
    // The outer size is the form's at 96 pixels per inch: on another screen it grows with the
    // contents, so that the whole window shows there as it does at 96.
    SetWindowPos(window_, nullptr, 0, 0, Scaled(frame.width), Scaled(frame.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } catch (...) {
    // A window that was never made whole goes quietly: no message of it reaches this object,
    // and its end does not end the message loop that is to show the failure.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    for (const HFONT font : fonts_) DeleteObject(font);
    throw;
  }
  // Bound last, so that setting up the fields notifies nobody.
  fields_[0]->OnChange([this] { MaskEdit1Change(); });
  fields_[1]->OnChange([this] { MaskEdit2Change(); });
}

TForm1::~TForm1() {
  if (window_ != nullptr) DestroyWindow(window_);
  for (const HFONT font : fonts_) DeleteObject(font);
}

void TForm1::CreateControls() {
  // Controls are made in reading order, row by row, so that each field and label follows the
  // caption that names it: that is how screen readers name them.
  std::vector<std::size_t> order(std::size(kForm1Controls));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    const FormControl &x = kForm1Controls[a], &y = kForm1Controls[b];
    return std::pair(x.top, x.left) < std::pair(y.top, y.left);
  });
  controls_.resize(order.size());
  for (const std::size_t index : order) {
    const FormControl& control = kForm1Controls[index];
    const std::size_t slot = Ordinal(control.name) - 1;
    switch (control.kind) {
      case ControlKind::kLabel:
        labels_.at(slot) = std::make_unique<TLabel>(window_);
        controls_[index] = labels_[slot]->Handle();
        break;
      case ControlKind::kStaticText:
        if (captions_.size() <= slot) captions_.resize(slot + 1);
        captions_[slot] = std::make_unique<TStaticText>(window_, control.text);
        controls_[index] = captions_[slot]->Handle();
        break;
      case ControlKind::kMaskEdit:
        if (fields_.size() <= slot) fields_.resize(slot + 1);
        fields_[slot] = std::make_unique<TMaskEdit>(window_);
        controls_[index] = fields_[slot]->Handle();
        break;
    }
  }
  for (const wchar_t* name : kForm1TabOrder)
    fieldGroup_.Add(fields_.at(Ordinal(name) - 1)->Control());
}

void TForm1::Layout(UINT dpi) {
  const int dpiValue = static_cast<int>(dpi);
  std::vector<HFONT> fonts;
  const int designedHeight = -MulDiv(kForm1Window.fontPoints, kDesignedDpi, kPointsPerInch);
  const HFONT windowFont =
      MakeFont(kForm1Window.fontFamily, MulDiv(designedHeight, dpiValue, kDesignedDpi));
  fonts.push_back(windowFont);
  textHeight_ = TextExtent(window_, windowFont, L"0").cy;
  const bool scaled = textHeight_ != kDesignedTextHeight;
  ScrollTo(SB_HORZ, 0);
  ScrollTo(SB_VERT, 0);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const FormControl& control = kForm1Controls[i];
    const int left = Scaled(control.left), top = Scaled(control.top);
    SetWindowPos(controls_[i], nullptr, left, top, Scaled(control.left + control.width) - left,
                 Scaled(control.top + control.height) - top, SWP_NOZORDER | SWP_NOACTIVATE);
    HFONT font = windowFont;
    if (control.fontFamily != nullptr) {
      // A control's own font keeps its pixel height; only a scaled form scales its points.
      int fontHeight = -MulDiv(control.fontPoints, kDesignedDpi, kPointsPerInch);
      if (scaled) {
        const int points =
            MulDiv(MulDiv(-fontHeight, kPointsPerInch, dpiValue), textHeight_, kDesignedTextHeight);
        fontHeight = -MulDiv(points, dpiValue, kPointsPerInch);
      }
      font = MakeFont(control.fontFamily, fontHeight);
      fonts.push_back(font);
    }
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  for (const auto& label : labels_) label->AutoSize();
  for (const auto& caption : captions_) caption->AutoSize();
  for (const HFONT font : std::exchange(fonts_, fonts)) DeleteObject(font);
  UpdateScrollRange();
}

int TForm1::Scaled(int value) const { return MulDiv(value, textHeight_, kDesignedTextHeight); }

void TForm1::MaskEdit1Change() {
  ReportingFaults([this] { Calc(); });
  if (fieldsChanged_) fieldsChanged_();
}

void TForm1::MaskEdit2Change() {
  ReportingFaults([this] { Calc(); });
  if (fieldsChanged_) fieldsChanged_();
}

void TForm1::Calc() {
  RunPassInto(steps_, fields_[0]->Text(), fields_[1]->Text(),
              [this](Label label, const std::string& text) {
                labels_[label]->SetCaption(Widen(text));
                UpdateScrollRange();
              });
}

LRESULT CALLBACK TForm1::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  return OwnedWindowProcedure<TForm1, &TForm1::window_, &TForm1::Handle>(window, message, w, l);
}

LRESULT TForm1::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_ACTIVATE:
      // Activated (not minimised): the focus goes back to the field that had it.
      if (LOWORD(w) == WA_INACTIVE || HIWORD(w) != 0) break;
      fieldGroup_.FocusCurrent();
      return 0;
    case WM_SETFOCUS:
      fieldGroup_.FocusCurrent();
      return 0;
    case WM_SIZE:
      UpdateScrollRange();
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(w));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(w));
      return 0;
    case WM_CTLCOLORSTATIC:
      // Labels and captions are opaque, in the window's colour.
      SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SETTINGCHANGE:
      // A new separator shows from the next pass on; the labels keep the texts they have.
      if (l != 0 && std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"intl") {
        ReadLocaleDecimalPoint();
      }
      break;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(w), *reinterpret_cast<const RECT*>(l));
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: so does the program, at once and without a question.
      if (w != FALSE) {
        DestroyWindow(window_);
        std::exit(0);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

void TForm1::DpiChanged(UINT dpi, const RECT& suggested) {
  // The contents are laid out for the new screen, and the outer size keeps its relation to them;
  // the window goes where Windows suggests.
  RECT frame;
  GetWindowRect(window_, &frame);
  const int before = textHeight_;
  Layout(dpi);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top,
               MulDiv(frame.right - frame.left, textHeight_, before),
               MulDiv(frame.bottom - frame.top, textHeight_, before),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::UpdateScrollRange() {
  if (std::exchange(updatingScroll_, true)) return;
  RECT extent{};
  for (const HWND control : controls_) {
    if (!IsWindowVisible(control)) continue;
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&bounds), 2);
    extent.right = std::max(extent.right, bounds.right + scrolled_.x);
    extent.bottom = std::max(extent.bottom, bounds.bottom + scrolled_.y);
  }
  // The room there is without scroll bars; a bar that shows takes room from the other direction.
  RECT client;
  GetClientRect(window_, &client);
  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  const int barWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(window_));
  const int barHeight = GetSystemMetricsForDpi(SM_CYHSCROLL, GetDpiForWindow(window_));
  int width = client.right + (style & WS_VSCROLL ? barWidth : 0);
  int height = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
  const bool horizontal =
      extent.right > width || (extent.bottom > height && extent.right > width - barWidth);
  if (horizontal) height -= barHeight;
  if (extent.bottom > height) width -= barWidth;
  const auto setRange = [this](int bar, int end, int page) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = end - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(window_, bar, &info, TRUE);
  };
  setRange(SB_HORZ, extent.right, width);
  setRange(SB_VERT, extent.bottom, height);
  // A range that shrank may have moved the position: the controls follow it.
  ScrollTo(SB_HORZ, GetScrollPos(window_, SB_HORZ));
  ScrollTo(SB_VERT, GetScrollPos(window_, SB_VERT));
  updatingScroll_ = false;
}

void TForm1::Scroll(int bar, WORD request) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window_, bar, &info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  switch (request) {
    case SB_LINEUP:
      position -= kScrollLineStep;
      break;
    case SB_LINEDOWN:
      position += kScrollLineStep;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  ScrollTo(bar, position);
}

void TForm1::ScrollTo(int bar, int position) {
  SetScrollPos(window_, bar, position, TRUE);
  position = GetScrollPos(window_, bar);  // within the range
  LONG& scrolled = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
  const int by = static_cast<int>(scrolled) - position;
  if (by == 0) return;
  scrolled = position;
  ScrollWindowEx(window_, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr,
                 nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

}  // namespace orvalgrid
