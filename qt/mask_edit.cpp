#include "qt/mask_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <memory>

#include "qt/fault_report.h"
#include "qt/mask_edit_accessible.h"

namespace orvalgrid {
namespace {

// The model's keys by Qt's key codes; Tab comes as a focus move.
struct KeyCode {
  int code;
  FieldKey key;
};
constexpr KeyCode kKeys[] = {
    {Qt::Key_Left, FieldKey::kLeft},
    {Qt::Key_Right, FieldKey::kRight},
    {Qt::Key_Home, FieldKey::kHome},
    {Qt::Key_End, FieldKey::kEnd},
    {Qt::Key_Up, FieldKey::kUp},
    {Qt::Key_Down, FieldKey::kDown},
    {Qt::Key_Backspace, FieldKey::kBackspace},
    {Qt::Key_Delete, FieldKey::kDelete},
    {Qt::Key_Insert, FieldKey::kInsert},
};

// The platform's own shortcuts for the clipboard requests.
struct Shortcut {
  QKeySequence::StandardKey sequence;
  FieldCommand command;
};
constexpr Shortcut kShortcuts[] = {
    {QKeySequence::Copy, FieldCommand::kCopy},
    {QKeySequence::Cut, FieldCommand::kCut},
    {QKeySequence::Paste, FieldCommand::kPaste},
};

// Enter and Escape are characters of the model's, whatever text the platform attaches.
struct CharacterKey {
  int code;
  char16_t character;
};
constexpr CharacterKey kCharacterKeys[] = {
    {Qt::Key_Return, u'\r'}, {Qt::Key_Enter, u'\r'}, {Qt::Key_Escape, u'\x1b'}};

}  // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(LocatorField::kPositions);
  setDragEnabled(false);
  setAcceptDrops(false);
  SetText(std::string(LocatorField::kPositions, ' '));  // empty: six blanks
  control_.OnChange([this] { emit changed(); });
  InstallMaskEditAccessibility();
}

bool TMaskEdit::event(QEvent* e) {
  // While there are changes to abandon, Escape is the field's, not the window's.
  if (e->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    e->setAccepted(control_.ClaimsEscape());
    return true;
  }
  return QLineEdit::event(e);
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers modifiers = e->modifiers();
  if (modifiers & Qt::AltModifier) return e->ignore();  // the window's
  if (e->key() == Qt::Key_Escape && !control_.ClaimsEscape()) return e->ignore();
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  for (const Shortcut& shortcut : kShortcuts) {
    if (e == shortcut.sequence) return control_.Run(shortcut.command);
  }
  for (const KeyCode& key : kKeys) {
    if (e->key() == key.code) return void(control_.Press(key.key, shift, ctrl));
  }
  for (const CharacterKey& key : kCharacterKeys) {
    if (e->key() == key.code) return control_.Type(std::u16string(1, key.character));
  }
  // Ctrl with a letter is that letter's control character, whatever text the platform attaches
  // to the key.
  if (ctrl && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
    return control_.Type(std::u16string(1, static_cast<char16_t>(e->key() - Qt::Key_A + 1)));
  }
  control_.Type(e->text().toStdU16String());
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* e) {
  control_.Type(e->commitString().toStdU16String());
  e->accept();
}

int TMaskEdit::CharacterAt(const QPointF& point, int boundary) {
  if (boundary == 0) return 0;
  setCursorPosition(boundary);  // the model's selection is shown again right after
  return point.x() < cursorRect().center().x() ? boundary - 1 : boundary;
}

void TMaskEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !hasFocus()) return e->ignore();
  const int boundary = cursorPositionAt(e->position().toPoint());
  control_.MousePress(CharacterAt(e->position(), boundary), boundary);
}

void TMaskEdit::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !hasFocus()) return;
  control_.MouseMove(cursorPositionAt(e->position().toPoint()));
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !hasFocus()) return;
  control_.MouseRelease(cursorPositionAt(e->position().toPoint()));
}

void TMaskEdit::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void TMaskEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  control_.FocusArrived(e->reason() == Qt::MouseFocusReason);
}

void TMaskEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Qt names the control that takes the focus before it tells it: a failed check here takes the
  // focus back before the other field is entered.
  auto* next = qobject_cast<TMaskEdit*>(QApplication::focusWidget());
  if (next != nullptr && next != this && next->window() == window())
    control_.FocusWentTo(next->control_);
}

bool TMaskEdit::focusNextPrevChild(bool next) {
  return control_.Press(FieldKey::kTab, !next, false) || QLineEdit::focusNextPrevChild(next);
}

QMenu* TMaskEdit::CreateContextMenu() {
  auto* menu = new QMenu(this);
  for (const MenuItem& item : kFieldMenu) {
    if (!item.command) {
      menu->addSeparator();
      continue;
    }
    const FieldCommand command = *item.command;
    menu->addAction(tr(item.label.data()), [this, command] { control_.Run(command); })
        ->setEnabled(control_.Enabled(command));
  }
  return menu;
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* e) {
  ReportingFaults([&] {
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(e->globalPos());
  });
}

void TMaskEdit::ReplaceText(int start, int end, const QString& text) {
  control_.ReplaceRange(start, end, text.toStdU16String());
}

void TMaskEdit::Beep() { QApplication::beep(); }

void TMaskEdit::TakeFocus() { setFocus(Qt::OtherFocusReason); }

void TMaskEdit::Show() {
  const QString shown = QString::fromStdU16String(control_.ShownText());
  if (QLineEdit::text() != shown) QLineEdit::setText(shown);
  const int start = control_.Field().SelectionStart(), end = control_.Field().SelectionEnd();
  if (!hasFocus()) {
    deselect();  // the cursor and selection show only in the field that has the focus
  } else if (start == end) {
    setCursorPosition(start);
  } else {
    setSelection(start, end - start);
  }
}

void TMaskEdit::Report(const std::exception& error) { ReportFault(error); }

}  // namespace orvalgrid
