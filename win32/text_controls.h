// The window's two kinds of text control on Windows, both static text windows that size
// themselves to their text with the font's real extents.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace orvalgrid {

// The size of a text drawn as one line in a font: tabs expanded, "&" marking an accelerator.
SIZE TextExtent(HWND window, HFONT font, std::wstring_view text);

class TextControl {
 public:
  TextControl(const TextControl&) = delete;
  TextControl& operator=(const TextControl&) = delete;

  HWND Handle() const { return window_; }
  std::wstring Caption() const;
  // Sets the text and measures the control anew: its left and top edges stay.
  void SetCaption(const std::wstring& caption);
  // Width and height from the text measured in the control's font, as one line with tabs
  // expanded and "&" marking an accelerator; an empty text measures as one space.
  void AutoSize();

 protected:
  // border: room added in each direction, in multiples of the system's border width and height.
  TextControl(HWND parent, const std::wstring& caption, int border);

 private:
  HWND window_ = nullptr;
  int border_;
};

// A result label: as wide as its text (one space when empty) and one line high; it grows and
// shrinks to the right.
class TLabel : public TextControl {
 public:
  explicit TLabel(HWND parent) : TextControl(parent, L"", 0) {}
};

// A caption: its text and four border widths of room; no border drawn, never a tab stop.
class TStaticText : public TextControl {
 public:
  TStaticText(HWND parent, const std::wstring& caption) : TextControl(parent, caption, 4) {}
};

}  // namespace orvalgrid
