// TMaskEdit: the locator entry field on screen, a thin QLineEdit over LocatorField. Its mask is
// the locator's, ">LL00LL": letter, letter, digit, digit, letter, letter, letters upper-cased.
//
// Every way text can enter or leave the field goes through the model: keys, input-method
// commits, the clipboard shortcuts, its own context menu, the mouse and assistive technologies.
// QLineEdit only shows the model's display text and selection; its own input mask, undo and drag
// and drop are not used.
//
// Focus: the field is entered when it becomes the window's focused control (by Tab, a click or
// the window's first activation) and left when another control of the window takes the focus.
// A focus that goes to a popup, a message box or another window, or that the window's disabling
// takes away, comes back to the field as it was: that is neither a leaving nor an entry.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <string>
#include <string_view>

#include "field/locator_field.h"

namespace orvalgrid {

class TMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Configured as an empty locator field: six blanks, at most six characters. Nothing is
  // notified before the owner connects to changed().
  explicit TMaskEdit(QWidget* parent = nullptr);

  // Six single-byte characters (code page 1252), a space in each unfilled position.
  std::string Text() const { return field_.Text(); }
  void SetText(std::string_view text);
  const LocatorField& Field() const { return field_; }

  // The field's own context menu (Cut, Copy, Paste, Delete, Select All, all through the mask);
  // the caller owns it.
  QMenu* CreateContextMenu();

  // Text from an assistive technology: the offsets start to end (0 to 6) are selected as by a
  // drag, and text is pasted over them; an empty text blanks them.
  void ReplaceText(int start, int end, const QString& text);
  // A selection (or, start equal to end, a cursor) set by an assistive technology, as by a drag.
  void SelectText(int start, int end);

 signals:
  // After every change of the text, the new text in place. Receivers catch what they throw:
  // nothing may pass through Qt's signal delivery.
  void changed();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  // Runs a user action on the model, reports what it throws, and shows the result.
  template <class Action>
  void Apply(Action&& action);
  void Show();
  // The completeness check before the focus leaves: on failure the field keeps or takes back the
  // focus, shows the unfilled position and reports the error. True when the focus may go.
  bool MayLeave(CheckTrigger trigger);
  void TypeText(const QString& text);
  void CopyToClipboard(const std::string& text) const;
  void PasteClipboard();
  // Offsets from outside (0 to 6, others are clamped) selected as by a drag from start to end.
  void SelectOffsets(int start, int end);
  // The character under a point, given the offset between characters nearest to it.
  int CharacterAt(const QPointF& point, int boundary);

  LocatorField field_;
  bool current_ = false;  // the window's focused control: entered, and not left since
};

}  // namespace orvalgrid
