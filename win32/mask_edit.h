// TMaskEdit: the locator entry field on Windows, a standard edit control over LocatorField. Its
// mask is the locator's, ">LL00LL": letter, letter, digit, digit, letter, letter, letters
// upper-cased.
//
// Every way text can enter or leave the field goes through the model: keys, characters, input
// method results, the clipboard requests (keys, the field's own context menu, and the edit
// messages other programs and screen readers send), the mouse, and text or selections set from
// outside. The edit control only shows the model's display text and selection.
//
// Focus: a field is entered when it becomes its window's current field (by Tab, a click or the
// window's activation) and left when the other field takes the focus. A focus that goes to a
// menu, a message box or another window and comes back is neither a leaving nor an entry.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "field/locator_field.h"

namespace orvalgrid {

class TMaskEdit;

// A window's fields: their tab order and the one that was entered last.
struct FieldGroup {
  std::vector<TMaskEdit*> tabOrder;
  TMaskEdit* current = nullptr;
};

class TMaskEdit {
 public:
  // Configured as an empty locator field: six blanks; nothing is notified before the owner sets
  // a change handler.
  TMaskEdit(HWND parent, FieldGroup& group);
  TMaskEdit(const TMaskEdit&) = delete;
  TMaskEdit& operator=(const TMaskEdit&) = delete;

  HWND Handle() const { return window_; }
  // Six single-byte characters (code page 1252), a space in each unfilled position.
  std::string Text() const { return field_.Text(); }
  const LocatorField& Field() const { return field_; }
  // Called after every change of the text, the new text in place; it must catch what it throws.
  void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                    DWORD_PTR self);
  // The field's answer to a message, or nothing to leave it to the edit control.
  bool Handle(UINT message, WPARAM w, LPARAM l, LRESULT& result);
  bool KeyDown(WPARAM key);
  void Character(wchar_t c);
  void InputMethodResult();
  // The focus to this field as a click gives it; false when the other field's check kept it.
  bool TakeFocusByMouse();
  void MouseDown(LPARAM point);
  void ContextMenu(LPARAM point);
  void Entered();
  // The completeness check before the focus leaves: on failure the field keeps or takes back the
  // focus, shows the unfilled position and reports the error. True when the focus may go.
  bool MayLeave(CheckTrigger trigger);
  void TabTo(bool forward);

  // Runs a user action on the model, reports what it throws, and shows the result.
  template <class Action>
  void Apply(Action&& action);
  // The model's display text and selection into the edit control.
  void Show();
  // The offset between characters nearest to a point in the field, and the character under it.
  int BoundaryAt(LPARAM point) const;
  int CharacterAt(LPARAM point, int boundary) const;
  // Where a boundary between characters lies in the field, from its left edge.
  int BoundaryX(int boundary) const;
  // Offsets from outside (0 to 6, others are clamped) selected as by a drag from start to end.
  void SelectOffsets(int start, int end);

  void CopyToClipboard(const std::string& text) const;
  // Pastes the clipboard's text through the mask.
  void PasteClipboard();

  HWND window_ = nullptr;
  FieldGroup& group_;
  LocatorField field_;
  std::function<void()> onChange_;
  bool showing_ = false;  // the edit control is being given the model's text and selection
  bool clicked_ = false;  // the focus is coming by a click
};

}  // namespace orvalgrid
