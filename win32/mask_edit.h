// TMaskEdit: the locator entry field on Windows, a standard edit control over the field model
// (FieldControl), whose mask is the locator's, ">LL00LL": letter, letter, digit, digit, letter,
// letter, letters upper-cased.
//
// It translates: the edit control's messages (keys, characters, input-method results, the mouse,
// its context menu, the clipboard messages, and text or selections that other programs and
// screen readers set) into the model's calls, and the model's text and selection back into the
// edit control. What each of them does is the model's.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "field/field_control.h"
#include "win32/clipboard.h"

namespace orvalgrid {

class TMaskEdit : private FieldHost {
 public:
  // Configured as an empty locator field: six blanks; nothing is notified before the owner sets
  // a change handler. The owner adds it to the group, in the tab order.
  explicit TMaskEdit(HWND parent);
  TMaskEdit(const TMaskEdit&) = delete;
  TMaskEdit& operator=(const TMaskEdit&) = delete;

  HWND Handle() const { return window_; }
  // Six single-byte characters (code page 1252), a space in each unfilled position.
  std::string Text() const { return control_.Field().Text(); }
  const LocatorField& Field() const { return control_.Field(); }
  FieldControl& Control() { return control_; }
  // Called after every change of the text, the new text in place; it must catch what it throws.
  void OnChange(std::function<void()> handler) { control_.OnChange(std::move(handler)); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                    DWORD_PTR self);
  // A message to the edit control: true when the field answered it (with result), false to
  // leave it to the edit control.
  bool Handle(UINT message, WPARAM w, LPARAM l, LRESULT& result);
  // The keyboard's and the input method's messages, the mouse's, and those of programs and
  // assistive technology; false for any other.
  bool Keyboard(UINT message, WPARAM w, LPARAM l, LRESULT& result);
  bool Mouse(UINT message, LPARAM l);
  bool FromOutside(UINT message, WPARAM w, LPARAM l, LRESULT& result);
  bool KeyDown(WPARAM key);
  void InputMethodResult();
  // The focus to this field as a click gives it; false when the other field's check kept it.
  bool TakeFocusByMouse();
  void MouseDown(LPARAM point);
  void ContextMenu(LPARAM point);
  // The offset between characters nearest to a point in the field, and the character under it.
  int BoundaryAt(LPARAM point) const;
  int CharacterAt(LPARAM point, int boundary) const;
  // Where a boundary between characters lies in the field, from its left edge.
  int BoundaryX(int boundary) const;

  // FieldHost
  void Beep() override;
  void TakeFocus() override;
  void Show() override;
  void Report(const std::exception& error) override;

  HWND window_ = nullptr;
  WindowClipboard clipboard_{window_};
  FieldControl control_{*this, clipboard_};
  bool showing_ = false;  // the edit control is being given the model's text and selection
  bool clicked_ = false;  // the focus is coming by a click
};

}  // namespace orvalgrid
