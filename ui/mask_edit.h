// TMaskEdit: the locator entry field on screen, a thin QLineEdit over LocatorField. Its mask is
// the locator's, ">LL00LL": letter, letter, digit, digit, letter, letter, letters upper-cased.
//
// Every way text can enter or leave the field goes through the model: keys, input-method
// commits, the clipboard shortcuts, its own context menu and the mouse. QLineEdit only shows the
// model's display text and selection; its own input mask, undo and drag and drop are not used.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <string>
#include <string_view>

#include "ui/locator_field.h"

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

 signals:
  // After every change of the text, the new text in place.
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
  // The offset between characters nearest to a point, or the character under it for a press.
  int OffsetAt(const QPointF& point, bool character);

  LocatorField field_;
  bool entered_ = false;  // the field has taken the focus (and so may be checked on leaving)
};

}  // namespace orvalgrid
