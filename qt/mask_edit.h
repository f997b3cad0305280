// TMaskEdit: the locator entry field on screen, a QLineEdit over the field model (FieldControl),
// whose mask is the locator's, ">LL00LL": letter, letter, digit, digit, letter, letter, letters
// upper-cased.
//
// It translates: Qt's key, input-method, mouse, focus and context-menu events and what assistive
// technologies set into the model's calls, and the model's text and selection back into the
// QLineEdit. What each of them does is the model's; QLineEdit's own input mask, undo and drag and
// drop are not used. A window puts its fields into a FieldGroup, in the tab order.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <exception>
#include <string>
#include <string_view>

#include "field/field_control.h"
#include "qt/clipboard.h"

namespace orvalgrid {

class TMaskEdit : public QLineEdit, private FieldHost {
  Q_OBJECT

 public:
  // Configured as an empty locator field: six blanks, at most six characters. Nothing is
  // notified before the owner connects to changed().
  explicit TMaskEdit(QWidget* parent = nullptr);

  // Six single-byte characters (code page 1252), a space in each unfilled position.
  std::string Text() const { return control_.Field().Text(); }
  void SetText(std::string_view text) { control_.SetText(text); }
  const LocatorField& Field() const { return control_.Field(); }
  FieldControl& Control() { return control_; }

  // The field's own context menu (Cut, Copy, Paste, Delete, Select All, all through the mask);
  // the caller owns it.
  QMenu* CreateContextMenu();

  // Text from an assistive technology: the offsets start to end (0 to 6) are selected as by a
  // drag, and text is pasted over them; an empty text blanks them.
  void ReplaceText(int start, int end, const QString& text);
  // A selection (or, start equal to end, a cursor) set by an assistive technology, as by a drag.
  void SelectText(int start, int end) { control_.SelectRange(start, end); }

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
  // The character under a point, given the offset between characters nearest to it.
  int CharacterAt(const QPointF& point, int boundary);

  // FieldHost
  void Beep() override;
  void TakeFocus() override;
  void Show() override;
  void Report(const std::exception& error) override;

  SystemClipboard clipboard_;
  FieldControl control_{*this, clipboard_};
};

}  // namespace orvalgrid
