/*
 * Edits a fixed text of six positions through a selection that doubles as the cursor. Typing,
 * deleting and pasting each build a new text from display_, set modified_ and move the cursor, and
 * only then call Show, so the change handler finds the selection already moved. CheckComplete and
 * Escape do nothing until modified_ is set. FocusIn records the text that Escape restores, except
 * when a failed check has brought the focus back.
 */
#include "field/locator_field.h"

#include <algorithm>
#include <optional>

#include "field/code_page_1252.h"

namespace orvalgrid {
namespace {

// The control characters that are commands rather than text.
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;
constexpr unsigned char kEscape = 27;

// The character as it is stored at the position, or none if the position refuses it.
std::optional<char> Accept(int position, unsigned char c) {
  if (TakesDigit(position)) {
    if (c >= '0' && c <= '9') return static_cast<char>(c);
    return std::nullopt;
  }
  if (IsLetter1252(c)) return static_cast<char>(ToUpper1252(c));
  return std::nullopt;
}

}  // namespace

std::string LocatorField::Text() const {
  std::string text = display_;
  std::replace(text.begin(), text.end(), kBlank, ' ');
  return text;
}

void LocatorField::SetText(std::string_view text) {
  std::string next(text.substr(0, kPositions));
  next.resize(kPositions, kBlank);
  std::replace(next.begin(), next.end(), ' ', kBlank);
  if (next == display_) return;
  saved_ = next;
  Show(next);
}

bool LocatorField::Restore(std::string_view display) {
  if (display.size() != static_cast<std::size_t>(kPositions)) return false;
  for (int position = 0; position < kPositions; ++position) {
    const char c = display[static_cast<std::size_t>(position)];
    // An empty result differs from every character, so a refused one fails here, and so does a
    // lower-case letter, which Accept would change.
    if (c != kBlank && Accept(position, static_cast<unsigned char>(c)) != c) return false;
  }
  SetText(display);
  return true;
}

int LocatorField::Cursor() const {
  if (SelectionLength() <= 1) return SelectionStart();
  // A wide selection that ends at active_ has its cursor on the character before: anchor 1 and
  // active 4 give 3, the reverse gives 1.
  return active_ == SelectionEnd() ? active_ - 1 : active_;
}

void LocatorField::SetCursor(int position) {
  // At kPositions both ends meet, which makes the caret behind the last position.
  Select(position, std::min(position + 1, kPositions));
  remembered_ = position;
}

void LocatorField::Select(int anchor, int active) {
  anchor_ = anchor;
  active_ = active;
}

void LocatorField::BlankSelection(std::string& text) const {
  std::fill(text.begin() + SelectionStart(), text.begin() + SelectionEnd(), kBlank);
}

void LocatorField::Show(const std::string& text) {
  if (text == display_) return;
  display_ = text;
  if (onChange_) onChange_();
}

void LocatorField::Beep() const {
  if (onBeep_) onBeep_();
}

void LocatorField::Type(unsigned char c) {
  if (c == kEscape) return Escape();
  if (c == kBackspace) return;
  if (c == kEnter) return CheckComplete(CheckTrigger::kEnter);

  // A wide selection is blanked before the character is tested, so the blanks stay even if it is
  // refused. With 1 to 4 selected in AB12CD, typing x shows A___CD, then AX__CD.
  if (SelectionLength() >= 2) {
    std::string blanked = display_;
    BlankSelection(blanked);
    modified_ |= blanked != display_;
    SetCursor(SelectionStart());
    Show(blanked);
  }
  const int position = SelectionStart();
  if (position == kPositions) return;  // nothing fits behind the last position
  const std::optional<char> accepted = Accept(position, c);
  if (!accepted) return Beep();
  std::string next = display_;
  next[position] = *accepted;
  // Typing the character already there moves the cursor on but does not count as a change.
  modified_ |= next != display_;
  SetCursor(position + 1);
  Show(next);
}

void LocatorField::Backspace() {
  if (SelectionLength() <= 1) {
    if (SelectionStart() == 0) return;
    // The cursor steps back first and Delete then blanks that position: from 3, position 2 is
    // blanked and the cursor stays on it.
    SetCursor(SelectionStart() - 1);
  }
  Delete();
}

void LocatorField::Delete() {
  if (SelectionLength() == 0) return;
  std::string next = display_;
  BlankSelection(next);
  modified_ |= next != display_;
  SetCursor(SelectionStart());
  Show(next);
}

std::string LocatorField::Copy() const {
  return display_.substr(SelectionStart(), SelectionLength());
}

std::string LocatorField::Cut() {
  std::string copied = Copy();
  Delete();
  return copied;
}

void LocatorField::Paste(std::string_view clipboard) {
  std::string blanked = display_;
  BlankSelection(blanked);
  std::string pasted = blanked;
  int position = SelectionStart();
  for (const char c : clipboard) {
    if (position == kPositions) break;
    // A character that does not fit leaves a blank and uses up its position, without a beep. The
    // run also goes on past the selection: J-6 pasted with the cursor on 0 of AB12CD gives J_62CD.
    pasted[position] = Accept(position, static_cast<unsigned char>(c)).value_or(kBlank);
    ++position;
  }
  // A paste that leaves the text as it was (an empty clipboard, say) is no change of the user's:
  // an untouched field stays free to be left.
  modified_ |= pasted != display_;
  SetCursor(position);
  // Two notifications where both steps change the text: the blanking, then the pasted run.
  Show(blanked);
  Show(pasted);
}

void LocatorField::SelectAll() { Select(0, kPositions); }

void LocatorField::Left(bool shift, bool ctrl) { Move(-1, shift, ctrl); }

void LocatorField::Right(bool shift, bool ctrl) { Move(1, shift, ctrl); }

void LocatorField::Move(int step, bool shift, bool ctrl) {
  // Words are separated by spaces, and the display text has none: a word-wise move goes to the
  // first position or behind the last.
  const int wordEnd = step < 0 ? 0 : kPositions;
  if (shift) {
    int anchor = anchor_;
    int active = ctrl ? wordEnd : active_ + step;
    if (SelectionLength() <= 1) {  // from the cursor: its character stays selected
      // The anchor goes to the far side of the cursor's character, so that it stays selected. From
      // the cursor on 2, Left selects 1 to 3 and Right selects 2 to 4.
      anchor = step < 0 ? SelectionEnd() : SelectionStart();
      if (!ctrl) active = step < 0 ? SelectionStart() - 1 : SelectionStart() + 2;
    }
    Select(anchor, std::clamp(active, 0, kPositions));
    remembered_ = active_;
    return;
  }
  if (ctrl) return SetCursor(wordEnd);
  if (SelectionLength() >= 2) {  // collapse onto the end the user moved last
    // The arrow only collapses the selection here and takes no further step. An offset at the end
    // means the character before it: 1 to 4 with 4 remembered puts the cursor on 3.
    return SetCursor(remembered_ == SelectionEnd() ? remembered_ - 1 : remembered_);
  }
  SetCursor(std::clamp(SelectionStart() + step, 0, kPositions));
}

void LocatorField::Home(bool shift) {
  if (!shift) return SetCursor(0);
  // The anchor lies behind the cursor's character to include it: from 3 the selection is 0 to 4.
  // From the caret at 6 it is capped at 6.
  Select(std::min(Cursor() + 1, kPositions), 0);
  remembered_ = 0;
}

void LocatorField::End(bool shift) {
  if (!shift) return SetCursor(kPositions);
  Select(Cursor(), kPositions);
  remembered_ = kPositions;
}

void LocatorField::MousePress(int character, int boundary) {
  pressed_ = character;
  pressedBoundary_ = boundary;
  Select(character, character);
}

void LocatorField::MouseMove(int offset) { Select(pressed_, offset); }

void LocatorField::MouseRelease(int offset) {
  Select(pressed_, offset);
  // Judged against the boundary, not the character: a click on the right half of character 2 has
  // boundary 3 and release 3, which is no move to the right, so 2 is remembered.
  remembered_ = offset > pressedBoundary_ ? SelectionEnd() : SelectionStart();
  // A click on the left half of a character leaves nothing selected, so the cursor is put on it.
  if (SelectionLength() == 0) Select(offset, std::min(offset + 1, kPositions));
}

void LocatorField::FocusIn(bool byMouse) {
  // After a failed check the text from before the changes must stay in saved_, or Escape would
  // restore the incomplete one; the selection stays on the unfilled position.
  if (!reentry_) {
    saved_ = display_;
    if (!byMouse) SelectAll();
  }
  reentry_ = false;
  if (SelectionLength() == 0) SetCursor(SelectionStart());
}

void LocatorField::CheckComplete(CheckTrigger trigger) {
  if (!modified_) return;
  const auto unfilled = std::find(display_.begin(), display_.end(), kBlank);
  if (unfilled == display_.end()) return;
  // Set before the throw, and only for a lost focus: after Enter or Tab the focus has not left, so
  // no return has to be told from an entry.
  reentry_ = trigger == CheckTrigger::kFocusLost;
  SetCursor(static_cast<int>(unfilled - display_.begin()));
  Beep();
  throw EDBEditError(kIncompleteMessage);
}

void LocatorField::Escape() {
  if (!modified_) return;
  modified_ = false;
  Show(saved_);
}

}  // namespace orvalgrid
