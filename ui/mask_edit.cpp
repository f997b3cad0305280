/*
 * Turns Qt's key, input-method, mouse, focus and clipboard events into calls on the LocatorField
 * model, then copies the model's display text and selection back into the line edit. User actions
 * run through Apply, which ends in Show also when the action's fault was reported. Leaving is
 * checked by MayLeave, before the move on Tab and after it on other focus changes within the
 * window.
 */
#include "ui/mask_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <memory>

#include "field/code_page_1252.h"
#include "ui/fault_report.h"
#include "ui/mask_edit_accessible.h"

namespace orvalgrid {
namespace {

// A character the code page lacks: it takes its position and is refused there, like any other
// character that does not fit.
constexpr unsigned char kUnrepresentable = 0x7F;

// Goes by code points, not UTF-16 units, so a character gives one byte and takes one position: "é"
// gives 0xE9, an emoji gives a single 0x7F although QString holds it as two units.
std::string ToCodePage(const QString& text) {
  std::string bytes;
  for (const char32_t u : text.toUcs4())
    bytes += static_cast<char>(ToCodePage1252(u).value_or(kUnrepresentable));
  return bytes;
}

QString FromCodePage(std::string_view bytes) {
  QString text;
  for (const char c : bytes)
    text += QChar(static_cast<char16_t>(FromCodePage1252(static_cast<unsigned char>(c))));
  return text;
}

}  // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(LocatorField::kPositions);
  // Qt's own drag and drop would change the line edit's text without the model knowing.
  setDragEnabled(false);
  setAcceptDrops(false);
  SetText(std::string(LocatorField::kPositions, ' '));  // empty: six blanks
  // Connected after the first SetText, so filling in the blanks neither beeps nor emits changed().
  field_.OnBeep([] { QApplication::beep(); });
  field_.OnChange([this] { emit changed(); });
  InstallMaskEditAccessibility();
}

// Unlike in Apply, an exception from the model goes to the caller.
void TMaskEdit::SetText(std::string_view text) {
  field_.SetText(text);
  Show();
}

template <class Action>
void TMaskEdit::Apply(Action&& action) {
  ReportingFaults(std::forward<Action>(action));
  Show();
}

// The text goes first, because setText clears the selection and moves the cursor to the end; it is
// skipped when nothing changed.
void TMaskEdit::Show() {
  const QString shown = FromCodePage(field_.DisplayText());
  if (QLineEdit::text() != shown) QLineEdit::setText(shown);
  const int start = field_.SelectionStart(), end = field_.SelectionEnd();
  if (!hasFocus()) {
    deselect();  // the cursor and selection show only in the field that has the focus
  } else if (start == end) {
    setCursorPosition(start);
  } else {
    // Qt takes a length here, not an end: offsets 2 to 4 select two characters.
    setSelection(start, end - start);
  }
}

void TMaskEdit::TypeText(const QString& text) {
  for (const char c : ToCodePage(text)) field_.Type(static_cast<unsigned char>(c));
}

// An empty text leaves the clipboard as it was.
void TMaskEdit::CopyToClipboard(const std::string& text) const {
  if (!text.empty()) QGuiApplication::clipboard()->setText(FromCodePage(text));
}

void TMaskEdit::PasteClipboard() { field_.Paste(ToCodePage(QGuiApplication::clipboard()->text())); }

bool TMaskEdit::event(QEvent* e) {
  // While there are changes to abandon, Escape is the field's, not the window's.
  if (e->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    // Accepting the override makes Qt deliver Escape as a key press to this field instead of
    // trying it as a shortcut.
    e->setAccepted(field_.Modified());
    return true;
  }
  return QLineEdit::event(e);
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers modifiers = e->modifiers();
  if (modifiers & Qt::AltModifier) return e->ignore();  // the window's
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  // An ignored key press goes on to the parent widget, so Escape with nothing to abandon can reach
  // the window.
  if (e->key() == Qt::Key_Escape && !field_.Modified()) return e->ignore();
  Apply([&] {
    // The standard shortcuts are matched first; otherwise Ctrl+C would fall to the letter case
    // below and be typed as control character 3.
    if (e == QKeySequence::Copy) return CopyToClipboard(field_.Copy());
    if (e == QKeySequence::Cut) return CopyToClipboard(field_.Cut());
    if (e == QKeySequence::Paste) return PasteClipboard();
    switch (e->key()) {
      case Qt::Key_Left:
        return field_.Left(shift, ctrl);
      case Qt::Key_Right:
        return field_.Right(shift, ctrl);
      case Qt::Key_Home:
        return field_.Home(shift);
      case Qt::Key_End:
        return field_.End(shift);
      case Qt::Key_Up:
      case Qt::Key_Down:
        // Taken without effect: the event stays accepted, so the parent does not get it.
        return;
      case Qt::Key_Backspace:
        return field_.Backspace();
      case Qt::Key_Delete:
        if (!shift && !ctrl) field_.Delete();
        return;
      case Qt::Key_Escape:
        return field_.Escape();
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return field_.CheckComplete(CheckTrigger::kEnter);
      default:
        // Ctrl with a letter is that letter's control character, whatever text the platform
        // attaches to the key: refused like any control character.
        if (ctrl && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
          return field_.Type(static_cast<unsigned char>(e->key() - Qt::Key_A + 1));
        }
        // A key without text, such as Shift alone, types nothing.
        return TypeText(e->text());
    }
  });
}

// QLineEdit's handler is not called, so text still being composed is not displayed; what is
// committed is typed character by character.
void TMaskEdit::inputMethodEvent(QInputMethodEvent* e) {
  Apply([&] { TypeText(e->commitString()); });
  e->accept();
}

// Puts the cursor on the boundary to learn its x coordinate. With boundary 3, a point left of it
// is on character 2, any other on character 3. Right of the last boundary the result is 6, one
// past the last character.
int TMaskEdit::CharacterAt(const QPointF& point, int boundary) {
  if (boundary == 0) return 0;
  setCursorPosition(boundary);  // the model's selection is shown again right after
  return point.x() < cursorRect().center().x() ? boundary - 1 : boundary;
}

void TMaskEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !hasFocus()) return e->ignore();
  const int boundary = cursorPositionAt(e->position().toPoint());
  const int character = CharacterAt(e->position(), boundary);
  Apply([&] { field_.MousePress(character, boundary); });
}

void TMaskEdit::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !hasFocus()) return;
  const int offset = cursorPositionAt(e->position().toPoint());
  Apply([&] { field_.MouseMove(offset); });
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !hasFocus()) return;
  const int offset = cursorPositionAt(e->position().toPoint());
  Apply([&] { field_.MouseRelease(offset); });
}

// Qt sends this event in place of the second press, so it counts as a press, and QLineEdit's own
// double-click selection does not happen.
void TMaskEdit::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

// The base class goes first, since it may select the whole text on Tab; Apply's Show then puts the
// model's selection back, also when the focus merely returns and FocusIn is not called.
void TMaskEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  const bool entry = !std::exchange(current_, true);
  Apply([&] {
    if (entry) field_.FocusIn(e->reason() == Qt::MouseFocusReason);
  });
}

void TMaskEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Qt names the control that takes the focus before it tells this one.
  const QWidget* next = QApplication::focusWidget();
  if (!current_ || next == nullptr || next == this || next->window() != window()) return;
  // Cleared before the check: if that fails, setFocus leads to focusInEvent, which sets it again.
  // Cleared afterwards, it would be false while the field has the focus, and the next leaving
  // would go unchecked.
  current_ = false;
  // Tab and Shift+Tab were checked before the focus moved.
  if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) return;
  MayLeave(CheckTrigger::kFocusLost);
}

// After a failed check the result is true, which tells Qt that the Tab was dealt with, so the
// focus stays.
bool TMaskEdit::focusNextPrevChild(bool next) {
  return !MayLeave(CheckTrigger::kTab) || QLineEdit::focusNextPrevChild(next);
}

bool TMaskEdit::MayLeave(CheckTrigger trigger) {
  try {
    field_.CheckComplete(trigger);
    return true;
  } catch (const std::exception& fault) {
    // A focus that already went comes back (the entry keeps its selection); on Tab it never left.
    if (trigger == CheckTrigger::kFocusLost) setFocus(Qt::OtherFocusReason);
    Show();
    // Reported last: the message box notes which control has the focus when it opens and gives it
    // back when answered, so the field must have it by then.
    ReportFault(fault);
    return false;
  }
}

// The enabled states are taken now and not updated later, so a menu is good for one opening.
QMenu* TMaskEdit::CreateContextMenu() {
  auto* menu = new QMenu(this);
  const bool selected = field_.SelectionStart() != field_.SelectionEnd();
  menu->addAction(tr("Cu&t"), [this] { Apply([this] { CopyToClipboard(field_.Cut()); }); })
      ->setEnabled(selected);
  menu->addAction(tr("&Copy"), [this] { Apply([this] { CopyToClipboard(field_.Copy()); }); })
      ->setEnabled(selected);
  menu->addAction(tr("&Paste"), [this] { Apply([this] { PasteClipboard(); }); })
      ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  menu->addAction(tr("&Delete"), [this] { Apply([this] { field_.Delete(); }); })
      ->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(tr("Select &All"), [this] { Apply([this] { field_.SelectAll(); }); });
  return menu;
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* e) {
  ReportingFaults([&] {
    // The menu is also a child of this widget; deleting it here detaches it, so closed menus do
    // not pile up until the field goes.
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(e->globalPos());
  });
}

// Selecting and pasting share one Apply, so the widget is updated once, after both.
void TMaskEdit::ReplaceText(int start, int end, const QString& text) {
  Apply([&] {
    SelectOffsets(start, end);
    field_.Paste(ToCodePage(text));
  });
}

void TMaskEdit::SelectText(int start, int end) {
  Apply([&] { SelectOffsets(start, end); });
}

// Start and end are clamped separately, so -1 to 9 becomes 0 to 6. An end before the start is
// passed on as it is, like a drag to the left.
void TMaskEdit::SelectOffsets(int start, int end) {
  start = std::clamp(start, 0, LocatorField::kPositions);
  field_.MousePress(start, start);
  field_.MouseRelease(std::clamp(end, 0, LocatorField::kPositions));
}

}  // namespace orvalgrid
