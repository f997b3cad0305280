// The shape of the window's layout table, which the build makes from the Designer form.
// Places and sizes are in pixels at 96 pixels per inch; fonts are in points.
#pragma once

namespace orvalgrid {

enum class ControlKind { kLabel, kStaticText, kMaskEdit };

struct FormWindow {
  int left, top, width, height;  // the outer frame at 96 pixels per inch
  const wchar_t* caption;
  const wchar_t* fontFamily;
  int fontPoints;
};

struct FormControl {
  const wchar_t* name;
  ControlKind kind;
  int left, top, width, height;  // in the client area
  const wchar_t* text;
  const wchar_t* fontFamily;  // nullptr: the window's font
  int fontPoints;
};

}  // namespace orvalgrid
