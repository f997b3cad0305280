/*
 * Presents the locator field to assistive technologies. Qt asks the installed factory for an
 * object's interface, and a TMaskEdit gets one that keeps no copy of the text or selection. Reads
 * therefore take what the QLineEdit shows at that moment, while edits and selections go through
 * ReplaceText and SelectText, so that the field's model stays in charge.
 */
#include "qt/mask_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "qt/mask_edit.h"

namespace orvalgrid {
namespace {

// The field as an editable text of six characters: what it shows ("JO6___"), its selection, and
// edits that go through TMaskEdit's mask.
class AccessibleMaskEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleMaskEdit(TMaskEdit* field)
      : QAccessibleWidget(field, QAccessible::EditableText) {}

  // Qt finds the text interfaces through this call. Each cast is needed because the result is a
  // void pointer: with several base classes, it must already point at the base that was asked for.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Shown();
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    // Replaces all six positions through the model; QLineEdit's own setText would change the
    // display and leave the model behind.
    Field()->ReplaceText(0, LocatorField::kPositions, text);
  }

  // Text interface: reading.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // QLineEdit has at most one selection, so only index 0 can exist; without one, both offsets
    // stay 0 rather than its selectionStart of -1.
    if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
    *startOffset = Field()->selectionStart();
    *endOffset = Field()->selectionEnd();
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  QString text(int startOffset, int endOffset) const override {
    // The end offset is exclusive: 2 to 4 of "JO6___" gives "6_".
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }

  QRect characterRect(int offset) const override {
    // Where QLineEdit draws the text: its contents, less the text margins and the two pixels it
    // keeps free on the left; all six characters always fit.
    const TMaskEdit* field = Field();
    const QFontMetrics metrics(field->font());
    const QRect contents = field->contentsRect().marginsRemoved(field->textMargins());
    const QString shown = Shown();
    // The widths of the characters before the offset add up: with contents starting at 4 and
    // characters 8 pixels wide, offset 3 lies at 4 + 2 + 24 = 30.
    const int x = contents.left() + kTextIndent + metrics.horizontalAdvance(shown.left(offset));
    // The offset after the last character is valid for a cursor but has no character, so its
    // rectangle has no width.
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    const QRect local(x, contents.top() + (contents.height() - metrics.height()) / 2, width,
                      metrics.height());
    // Accessibility rectangles are in screen coordinates; only the corner needs mapping.
    return QRect(field->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int) override {}  // the six characters always show
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

  // Text interface: selecting, through the mask.
  void addSelection(int startOffset, int endOffset) override {
    // The field holds a single selection, so an added one takes the place of the present one.
    Field()->SelectText(startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0)
      Field()->SelectText(Field()->selectionStart(), Field()->selectionStart());
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Field()->SelectText(startOffset, endOffset);
  }
  void setCursorPosition(int position) override { Field()->SelectText(position, position); }

  // Editable text interface: typed over the positions, as a paste.
  void deleteText(int startOffset, int endOffset) override {
    Field()->ReplaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override {
    Field()->ReplaceText(offset, offset, text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Field()->ReplaceText(startOffset, endOffset, text);
  }

 private:
  static constexpr int kTextIndent = 2;

  // The cast holds because AccessibleFor creates this interface for a TMaskEdit only.
  TMaskEdit* Field() const { return static_cast<TMaskEdit*>(widget()); }
  // The displayed text, with its placeholders, and not TMaskEdit::Text, which has spaces in
  // unfilled positions.
  QString Shown() const { return Field()->text(); }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (auto* field = qobject_cast<TMaskEdit*>(object)) return new AccessibleMaskEdit(field);
  // Null leaves other objects to Qt's other factories.
  return nullptr;
}

}  // namespace

void InstallMaskEditAccessibility() {
  // Every field's constructor comes here; the static's initialiser runs once, so the factory is
  // installed once. The comma expression only supplies a value to initialise it with.
  static const bool installed = (QAccessible::installFactory(&AccessibleFor), true);
  (void)installed;
}

}  // namespace orvalgrid
