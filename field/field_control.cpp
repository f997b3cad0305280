/*
 * Drives one entry field for any toolkit: keys, typed text, commands and mouse offsets become
 * calls on field_, and the outcome goes back through host_. User actions on the model run inside
 * Apply, which shows the field and reports what was thrown. Focus events go to the group if there
 * is one, which calls back Enter and MayLeave to settle which field is entered. Text is UTF-16
 * outside and code page 1252 inside, converted where it passes through Type, ReplaceSelection,
 * Copy and ShownText.
 */
#include "field/field_control.h"

#include <algorithm>
#include <utility>

#include "extended/exceptions.h"
#include "field/code_page_1252.h"
#include "field/field_group.h"

namespace orvalgrid {
namespace {

// The control characters of the clipboard requests, which are not typed.
struct ClipboardCharacter {
  unsigned char character;
  FieldCommand command;
};
// Type looks each character up here first, so these three codes do not reach the test of a
// position.
constexpr ClipboardCharacter kClipboardCharacters[] = {
    {3, FieldCommand::kCopy},    // Ctrl+C
    {22, FieldCommand::kPaste},  // Ctrl+V
    {24, FieldCommand::kCut},    // Ctrl+X
};
constexpr unsigned char kTab = 9;

}  // namespace

FieldControl::FieldControl(FieldHost& host, Clipboard& clipboard)
    : host_(host), clipboard_(clipboard) {
  // Both handlers capture this, so the control has to stay at one address; the header deletes its
  // copying.
  field_.OnBeep([this] { host_.Beep(); });
  field_.OnChange([this] {
    host_.Show();
    if (onChange_) onChange_();
  });
}

template <class Action>
void FieldControl::Apply(Action&& action) {
  // Nothing may pass into the toolkit's event handling.
  const bool done = CatchingAll(std::forward<Action>(action), [this](const std::exception& error) {
    // Shown before the report: the action may have moved the selection before it threw, as a
    // failed check on Enter does, and the user should see that behind the message box.
    host_.Show();
    host_.Report(error);
  });
  // Needed even when the text stayed the same: a move of the selection alone does not call the
  // change handler.
  if (done) host_.Show();
}

bool FieldControl::Press(FieldKey key, bool shift, bool ctrl) {
  switch (key) {
    case FieldKey::kLeft:
      Apply([&] { field_.Left(shift, ctrl); });
      return true;
    case FieldKey::kRight:
      Apply([&] { field_.Right(shift, ctrl); });
      return true;
    case FieldKey::kHome:
      Apply([&] { field_.Home(shift); });
      return true;
    case FieldKey::kEnd:
      Apply([&] { field_.End(shift); });
      return true;
    // Taken without effect, so that the window does not act on them.
    case FieldKey::kUp:
    case FieldKey::kDown:
      return true;
    case FieldKey::kBackspace:
      Apply([&] { field_.Backspace(); });
      return true;
    case FieldKey::kDelete:
      // Shift+Delete is the cut request; with Ctrl it does nothing.
      if (ctrl) return true;
      if (shift) {
        Run(FieldCommand::kCut);
      } else {
        Apply([&] { field_.Delete(); });
      }
      return true;
    case FieldKey::kInsert:
      // Ctrl+Insert copies, Shift+Insert pastes.
      if (ctrl && !shift) Run(FieldCommand::kCopy);
      if (shift && !ctrl) Run(FieldCommand::kPaste);
      return true;
    case FieldKey::kTab:
      if (group_ == nullptr) return false;
      // Ctrl+Tab is taken before the group is asked, so it runs no check and moves no focus.
      return ctrl || group_->Tab(*this, !shift);
  }
  return false;
}

// Each character is an action of its own: one that fails is reported, and those after it are still
// typed.
void FieldControl::Type(std::u16string_view text) {
  for (const char byte : ToCodePage1252(text)) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == kTab) continue;  // handled as a key
    const auto request =
        std::find_if(std::begin(kClipboardCharacters), std::end(kClipboardCharacters),
                     [&](const ClipboardCharacter& r) { return r.character == c; });
    if (request != std::end(kClipboardCharacters)) {
      Run(request->command);
    } else {
      Apply([&] { field_.Type(c); });
    }
  }
}

void FieldControl::FocusArrived(bool byMouse) {
  if (group_ != nullptr) return group_->FocusCame(*this, byMouse);
  Enter(byMouse);
}

void FieldControl::FocusWentTo(FieldControl& other) {
  if (group_ != nullptr) group_->FocusWent(*this, other);
}

void FieldControl::FocusLeft() {
  if (group_ != nullptr) group_->FocusLeft(*this);
}

bool FieldControl::Enabled(FieldCommand command) const {
  switch (command) {
    case FieldCommand::kCut:
    case FieldCommand::kCopy:
    case FieldCommand::kDelete:
      // False only for the caret behind the last position, where both ends are 6; the usual cursor
      // selects one character, such as 0 to 1.
      return field_.SelectionStart() != field_.SelectionEnd();
    case FieldCommand::kPaste:
      return clipboard_.HasText();
    case FieldCommand::kSelectAll:
      return true;
  }
  return false;
}

void FieldControl::Run(FieldCommand command) {
  switch (command) {
    case FieldCommand::kCut:
      // Copied first, while the selection still holds the text; if the copying throws, nothing is
      // deleted.
      Copy();
      return Apply([&] { field_.Delete(); });
    case FieldCommand::kCopy:
      return Copy();
    case FieldCommand::kPaste:
      return ReplaceSelection(clipboard_.Text());
    case FieldCommand::kDelete:
      return Apply([&] { field_.Delete(); });
    case FieldCommand::kSelectAll:
      return Apply([&] { field_.SelectAll(); });
  }
}

void FieldControl::Copy() {
  // An empty selection leaves the clipboard as it is.
  const std::string selected = field_.Copy();
  if (!selected.empty()) clipboard_.SetText(FromCodePage1252(selected));
}

void FieldControl::ReplaceSelection(std::u16string_view text) {
  // Converted inside the action, so that a failure there is reported as well.
  Apply([&] { field_.Paste(ToCodePage1252(text)); });
}

void FieldControl::MousePress(int character, int boundary) {
  Apply([&] { field_.MousePress(character, boundary); });
}

void FieldControl::MouseMove(int offset) {
  Apply([&] { field_.MouseMove(offset); });
}

void FieldControl::MouseRelease(int offset) {
  Apply([&] { field_.MouseRelease(offset); });
}

// Plays a drag without a pointer: SelectRange(-2, 9) presses at 0 and releases at 6. An end before
// the start is passed on as a drag to the left.
void FieldControl::SelectRange(int start, int end) {
  start = std::clamp(start, 0, LocatorField::kPositions);
  MousePress(start, start);
  MouseRelease(std::clamp(end, 0, LocatorField::kPositions));
}

void FieldControl::ReplaceRange(int start, int end, std::u16string_view text) {
  SelectRange(start, end);
  ReplaceSelection(text);
}

void FieldControl::SetText(std::string_view text) {
  Apply([&] { field_.SetText(text); });
}

std::u16string FieldControl::ShownText() const { return FromCodePage1252(field_.DisplayText()); }

void FieldControl::Enter(bool byMouse) {
  field_.FocusIn(byMouse);
  host_.Show();
}

bool FieldControl::MayLeave(CheckTrigger trigger) {
  try {
    field_.CheckComplete(trigger);
    return true;
  } catch (const std::exception& error) {
    // After a Tab the focus has not moved yet, so there is nothing to take back.
    if (trigger == CheckTrigger::kFocusLost) {
      // The focus that went comes back; that return is the entry that keeps the entry's text
      // and shows the unfilled position.
      host_.TakeFocus();
      // Called directly, not through the group: the field is still the group's current one, so a
      // focus event set off by TakeFocus would only show it again.
      field_.FocusIn(false);
    }
    host_.Show();
    host_.Report(error);
    return false;
  }
}

}  // namespace orvalgrid
