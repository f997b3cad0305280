/*
 * Creates static text windows and fits them to their text. SetCaption stores the text in the
 * window, then AutoSize reads it back, measures it through TextExtent and resizes. A new control
 * starts at zero size until either is called.
 */
#include "win32/text_controls.h"

#include <stdexcept>

namespace orvalgrid {

SIZE TextExtent(HWND window, HFONT font, std::wstring_view text) {
  const HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT extent{};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &extent,
            DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  // The DC must not still hold the caller's font when it is released.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {extent.right - extent.left, extent.bottom - extent.top};
}

TextControl::TextControl(HWND parent, const std::wstring& caption, int border) : border_(border) {
  window_ = CreateWindowExW(0, L"STATIC", caption.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0,
                            0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) throw std::runtime_error("A text control cannot be created");
}

std::wstring TextControl::Caption() const {
  // One more for the terminating null: for "AB" the buffer holds 3, and the returned count of 2
  // trims it.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void TextControl::SetCaption(const std::wstring& caption) {
  SetWindowTextW(window_, caption.c_str());
  AutoSize();
}

void TextControl::AutoSize() {
  std::wstring text = Caption();
  if (text.empty()) text = L" ";
  const SIZE extent =
      TextExtent(window_, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)), text);
  const UINT dpi = GetDpiForWindow(window_);
  // With border_ 4 and a one-pixel system border, a 50 by 13 text gets 54 by 17.
  SetWindowPos(window_, nullptr, 0, 0,
               extent.cx + border_ * GetSystemMetricsForDpi(SM_CXBORDER, dpi),
               extent.cy + border_ * GetSystemMetricsForDpi(SM_CYBORDER, dpi),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace orvalgrid
