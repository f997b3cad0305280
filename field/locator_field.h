// The locator entry field without its toolkit: six positions (letter, letter, digit, digit,
// letter, letter) typed over one at a time, and everything a user can do to them.
//
// The field holds six single-byte characters (code page 1252), each an accepted character or the
// blank "_". The cursor is a selection of one character, which typing overwrites; behind the last
// position it is a caret with nothing selected. Letters are upper-cased as they are typed;
// characters that do not fit their position are refused with a beep.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calc/locator.h"
#include "extended/exceptions.h"

namespace orvalgrid {

// A failed completeness check.
class EDBEditError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EDBEditError"; }
};

// Why the completeness check runs.
enum class CheckTrigger {
  kEnter,      // Enter typed in the field: the focus stays
  kTab,        // Tab or Shift+Tab: the focus is kept from leaving
  kFocusLost,  // the focus went (a click elsewhere) and is taken back
};

class LocatorField {
 public:
  static constexpr int kPositions = kLocatorLength;
  static constexpr char kBlank = '_';
  static constexpr const char* kIncompleteMessage =
      "Invalid input value.  Use escape key to abandon changes";

  // Called after every change of the display text, with the new text in place, and for every
  // refused character or failed check.
  void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }
  void OnBeep(std::function<void()> handler) { onBeep_ = std::move(handler); }

  const std::string& DisplayText() const { return display_; }
  // The display text with a space for each blank: always six characters.
  std::string Text() const;
  // Cuts or fills the text to six, spaces becoming blanks; nothing is tested or converted.
  void SetText(std::string_view text);
  // A display text kept from before (a page's storage), set when it could be this field's:
  // six characters, each the blank or a character its position keeps as it is. False, and
  // nothing changed, when it could not.
  bool Restore(std::string_view display);

  int SelectionStart() const { return std::min(anchor_, active_); }
  int SelectionEnd() const { return std::max(anchor_, active_); }
  bool Modified() const { return modified_; }

  // A typed character: Escape, Backspace (nothing: see Backspace) and Enter (the completeness
  // check) are commands; any other character is tested against its position.
  void Type(unsigned char c);
  void Backspace();
  void Delete();
  std::string Copy() const;
  std::string Cut();
  void Paste(std::string_view clipboard);
  void SelectAll();

  void Left(bool shift, bool ctrl);
  void Right(bool shift, bool ctrl);
  void Home(bool shift);
  void End(bool shift);

  // A press selects the character under the pointer (6: the caret behind the last position);
  // boundary is the offset between characters nearest to the pointer, against which the release
  // is judged to lie to the right of the press or not. Moves and releases give such offsets, 0
  // to 6.
  void MousePress(int character, int boundary);
  void MouseMove(int offset);
  void MouseRelease(int offset);

  void FocusIn(bool byMouse);
  // Throws EDBEditError, after selecting the first unfilled position and beeping, when the field
  // was changed by the user and a position is unfilled.
  void CheckComplete(CheckTrigger trigger);
  void Escape();

 private:
  int SelectionLength() const { return SelectionEnd() - SelectionStart(); }
  // The character the cursor is on: where typing goes.
  int Cursor() const;
  void SetCursor(int position);
  // Left (step -1) or Right (+1), with Shift extending the selection and Ctrl moving word-wise.
  void Move(int step, bool shift, bool ctrl);
  void Select(int anchor, int active);
  // Blanks the selection (one character or more) in text.
  void BlankSelection(std::string& text) const;
  // Makes text the display text, with a notification if it differs.
  void Show(const std::string& text);
  void Beep() const;

  std::string display_ = std::string(kPositions, kBlank);
  std::string saved_ = display_;  // what Escape restores: the text at entry, or set by program
  int anchor_ = 0;                // the selection runs from anchor_ to active_, either way round
  int active_ = 1;
  int remembered_ = 0;       // where the cursor last stood: a wide selection collapses there
  int pressed_ = 0;          // the character the mouse was pressed on
  int pressedBoundary_ = 0;  // the offset nearest to the press
  bool modified_ = false;    // changed by the user since the last Escape
  bool reentry_ = false;     // a failed check took the focus back: its entry is no entry
  std::function<void()> onChange_;
  std::function<void()> onBeep_;
};

}  // namespace orvalgrid
