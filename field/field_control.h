// The entry field as every front end drives it: what each key does, the context menu, the
// clipboard, text and selections set from outside, Unicode in and out, and the completeness
// check when the field is left. A toolkit's field translates its events into these calls and
// shows the model's text and selection when asked to; what the model needs of the toolkit is a
// FieldHost.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "field/locator_field.h"

namespace orvalgrid {

class FieldGroup;

// The keys the field handles on key-down. Characters, Enter and Escape among them, come as text
// (FieldControl::Type); a key not named here, or any key with Alt, is the window's.
enum class FieldKey { kLeft, kRight, kHome, kEnd, kUp, kDown, kBackspace, kDelete, kInsert, kTab };

// The context menu's commands, which the clipboard keys run too.
enum class FieldCommand { kCut, kCopy, kPaste, kDelete, kSelectAll };

struct MenuItem {
  std::string_view label;               // "&" before the accelerator
  std::optional<FieldCommand> command;  // none: a separator
};
inline constexpr MenuItem kFieldMenu[] = {
    {"Cu&t", FieldCommand::kCut},
    {"&Copy", FieldCommand::kCopy},
    {"&Paste", FieldCommand::kPaste},
    {"&Delete", FieldCommand::kDelete},
    {"", std::nullopt},
    {"Select &All", FieldCommand::kSelectAll},
};

// What a toolkit's field gives the model.
class FieldHost {
 public:
  // The system's default beep, for a refused character and a failed check.
  virtual void Beep() = 0;
  // Gives the toolkit's field the focus.
  virtual void TakeFocus() = 0;
  // Shows the model's display text (ShownText) and selection.
  virtual void Show() = 0;
  // Tells the user of an error (a failed check), in the application's message box.
  virtual void Report(const std::exception& error) = 0;

 protected:
  ~FieldHost() = default;
};

// The system's clipboard, which the field cuts and copies to and pastes from.
class Clipboard {
 public:
  // Its text (empty when it holds none), and whether it holds any.
  virtual std::u16string Text() = 0;
  virtual bool HasText() = 0;
  virtual void SetText(std::u16string_view text) = 0;

 protected:
  ~Clipboard() = default;
};

class FieldControl {
 public:
  FieldControl(FieldHost& host, Clipboard& clipboard);
  FieldControl(const FieldControl&) = delete;
  FieldControl& operator=(const FieldControl&) = delete;

  const LocatorField& Field() const { return field_; }
  LocatorField& Field() { return field_; }
  // Called after every change of the text, once it is shown; it must catch what it throws.
  void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

  // A key pressed in the field: true when the field took it, false when it is the window's.
  bool Press(FieldKey key, bool shift, bool ctrl);
  // Text typed or committed by an input method, character by character: Ctrl+C, Ctrl+V and
  // Ctrl+X (3, 22, 24) are the clipboard requests, Enter (13) the completeness check, Escape
  // (27) abandons the changes; Tab (9) and Backspace (8) were keys. Every other character is
  // tested against its position in code page 1252, and one the code page lacks is refused. The
  // first half of a character beyond 16 bits is passed over: the second half, which may come in
  // a call of its own, stands for the whole character.
  void Type(std::u16string_view text);
  // The focus has come to the field, by a click (byMouse) or otherwise: entered, or kept from it
  // by the check of the field that is left (FieldGroup::FocusCame). A field without a group is
  // entered each time.
  void FocusArrived(bool byMouse);
  // The focus has gone to another field of the window, which has not been told yet
  // (FieldGroup::FocusWent).
  void FocusWentTo(FieldControl& other);
  // The focus has gone to a control outside the field's group (FieldGroup::FocusLeft).
  void FocusLeft();
  // What its group does with the field (FieldGroup): takes it in; enters it; shows it again as
  // it is (the focus came back from a box, a menu or another window); gives it the focus; and
  // the completeness check before the focus leaves it, false when it failed (the field then has
  // the focus back for a focus lost, shows its unfilled position, and the error is reported).
  void JoinGroup(FieldGroup& group) { group_ = &group; }
  void Enter(bool byMouse);
  void ShowAgain() { host_.Show(); }
  void TakeFocus() { host_.TakeFocus(); }
  bool MayLeave(CheckTrigger trigger);
  // Whether Escape is the field's: while there are changes to abandon.
  bool ClaimsEscape() const { return field_.Modified(); }

  bool Enabled(FieldCommand command) const;
  void Run(FieldCommand command);

  // The mouse: a press on a character (kPositions: behind the last) with the offset between
  // characters nearest to the pointer, moves and the release at such offsets.
  void MousePress(int character, int boundary);
  void MouseMove(int offset);
  void MouseRelease(int offset);

  // From outside (assistive technology, other programs): offsets 0 to 6 (others are clamped)
  // selected as by a drag from start to end, and text pasted over them through the mask.
  void SelectRange(int start, int end);
  void ReplaceRange(int start, int end, std::u16string_view text);
  // Text pasted over the selection through the mask, as from the clipboard.
  void ReplaceSelection(std::u16string_view text);
  // Text set by the program: cut or filled to six, spaces becoming blanks, nothing tested.
  void SetText(std::string_view text);

  // The display text, in Unicode.
  std::u16string ShownText() const;

 private:
  // Runs an action on the model, reports what it throws, and shows the result.
  template <class Action>
  void Apply(Action&& action);
  void Copy();

  FieldHost& host_;
  Clipboard& clipboard_;
  FieldGroup* group_ = nullptr;
  LocatorField field_;
  std::function<void()> onChange_;
};

}  // namespace orvalgrid
