// The entry field on screen: real key, mouse and clipboard events through Qt, and the focus veto
// between two fields of one form.
#include "qt/mask_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "extended/exceptions.h"
#include "field/field_group.h"
#include "qt/fault_report.h"

namespace orvalgrid {

// Drives two masked entry fields on one shown form with key, mouse, clipboard and input method
// events, and checks their text, selection and change signals. Before each test init builds a new
// form, with both fields' controls in one group, and installs a fault reporter that collects
// messages in reports_ for the tests to compare. A test starts with both fields empty and the
// focus in the first, so positions and counts begin from zero. cleanup then destroys the form and
// puts the former reporter back.
class MaskEditTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    reports_.clear();
    // The reporter writes into this object, so the one it replaces is kept for cleanup to restore.
    previous_ =
        InstallFaultReporter([this](const std::exception& e) { reports_.push_back(e.what()); });
    form_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(form_.get());
    field1_ = new TMaskEdit(form_.get());
    field2_ = new TMaskEdit(form_.get());
    group_ = std::make_unique<FieldGroup>();
    group_->Add(field1_->Control());
    group_->Add(field2_->Control());
    layout->addWidget(field1_);
    layout->addWidget(field2_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    field1_->setFocus(Qt::TabFocusReason);
    // Activation and focus come from the window system with a delay, so the test waits for them;
    // the focus tests depend on the first field really having the focus.
    QTRY_VERIFY(field1_->hasFocus());
  }

  void cleanup() {
    // The form goes first, so a fault reported while the fields are being destroyed still lands in
    // reports_.
    form_.reset();
    InstallFaultReporter(previous_);
  }

  void typingFillsThePositionsAndNotifiesEachChange() {
    QSignalSpy changes(field1_, &TMaskEdit::changed);
    QTest::keyClicks(field1_, "jo6");
    QCOMPARE(field1_->Text(), std::string("JO6   "));
    // Text() gives unfilled positions as blanks, while the widget's own text shows them as
    // underscores.
    QCOMPARE(field1_->text(), QString("JO6___"));
    QCOMPARE(changes.count(), 3);
    QCOMPARE(field1_->selectionStart(), 3);
    // The cursor is a selection of one character, here the next position to fill.
    QCOMPARE(field1_->selectedText(), QString("_"));

    QTest::keyClick(field1_, Qt::Key_Up);
    QTest::keyClick(field1_, Qt::Key_Down);
    QCOMPARE(field1_->selectionStart(), 3);
    QTest::keyClicks(field1_, "75");  // the 5 is refused: the fifth position takes a letter
    QCOMPARE(field1_->Text(), std::string("JO67  "));
    // Three changes from before and one for the 7: a refused character emits none.
    QCOMPARE(changes.count(), 4);
    QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                     QString::fromUtf8("\xC3\xA9"));
    QApplication::sendEvent(field1_, &eAcute);
    QCOMPARE(field1_->text(), QString::fromUtf8("JO67\xC3\x89_"));
    // The letter is raised to upper case and held as the single byte C9, though the widget shows
    // it as Unicode.
    QCOMPARE(field1_->Text(), std::string("JO67\xC9 "));
  }

  void tabIsRefusedWhileAnEditedEntryIsIncomplete() {
    QTest::keyClicks(field1_, "jo6");
    QSignalSpy changes(field1_, &TMaskEdit::changed);
    QTest::keyClick(field1_, Qt::Key_Tab);
    QVERIFY(field1_->hasFocus());
    QVERIFY(!field2_->hasFocus());
    QCOMPARE(reports_,
             std::vector<std::string>{"Invalid input value.  Use escape key to abandon changes"});
    // The refusal leaves the selection on the first unfilled position, 3 after "JO6".
    QCOMPARE(field1_->selectionStart(), 3);
    QCOMPARE(changes.count(), 0);

    QTest::keyClick(field1_, Qt::Key_Escape);
    // Escape brings back the text from before the edit, here all blanks. The field then no longer
    // counts as edited, so the next Tab leaves it although it is incomplete.
    QCOMPARE(field1_->Text(), std::string("      "));
    QCOMPARE(changes.count(), 1);
    QTest::keyClick(field1_, Qt::Key_Tab);
    QTRY_VERIFY(field2_->hasFocus());
    QCOMPARE(reports_.size(), std::size_t{1});
  }

  void aClickIntoTheOtherFieldIsTakenBack() {
    QTest::keyClicks(field1_, "jo");
    QSignalSpy otherChanges(field2_, &TMaskEdit::changed);
    QTest::mouseClick(field2_, Qt::LeftButton, {}, field2_->rect().center());
    QTRY_VERIFY(field1_->hasFocus());
    QVERIFY(!field2_->hasFocus());
    QCOMPARE(reports_.size(), std::size_t{1});
    QCOMPARE(field1_->selectionStart(), 2);
    // The field that was clicked must come out untouched: no change signalled and not marked as
    // modified.
    QCOMPARE(otherChanges.count(), 0);
    QVERIFY(!field2_->Field().Modified());
  }

  void enterChecksACompleteAndAnIncompleteEntry() {
    QTest::keyClicks(field1_, "jo62qm");
    QTest::keyClick(field1_, Qt::Key_Return);
    QVERIFY(reports_.empty());
    QTest::keyClick(field1_, Qt::Key_Backspace);
    QTest::keyClick(field1_, Qt::Key_Return);
    QCOMPARE(reports_.size(), std::size_t{1});
    // Backspace took the M at position 5, so the failed check selects that position.
    QCOMPARE(field1_->selectionStart(), 5);
  }

  void clipboardGoesThroughTheMask() {
    QGuiApplication::clipboard()->setText("jo 62qm");
    QTest::keyClick(field1_, Qt::Key_Home);
    QTest::keyClick(field1_, Qt::Key_V, Qt::ControlModifier);
    // Each pasted character uses up one position, even a refused one: the blank goes to 2, the 6
    // to 3, the 2 is refused at 4, which stays blank, Q goes to 5, and the m finds no room. When
    // typing, a refused character does not advance.
    QCOMPARE(field1_->Text(), std::string("JO 6 Q"));
    QTest::keyClick(field1_, Qt::Key_Home);
    QTest::keyClick(field1_, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field1_, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field1_, Qt::Key_X, Qt::ControlModifier);
    // Home selects one character and each Shift+Right adds one, which makes three; the unfilled
    // third is copied as an underscore.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("JO_"));
    // Cutting blanks the positions without moving the later characters up.
    QCOMPARE(field1_->Text(), std::string("   6 Q"));
    QTest::keyClick(field1_, Qt::Key_Z, Qt::ControlModifier);  // no undo: refused, nothing changes
    QCOMPARE(field1_->Text(), std::string("   6 Q"));
  }

  void inputMethodAndContextMenuGoThroughTheMask() {
    QInputMethodEvent commit;
    commit.setCommitString("jo6x");  // the x is refused at the fourth position
    QApplication::sendEvent(field1_, &commit);
    QCOMPARE(field1_->Text(), std::string("JO6   "));

    const std::unique_ptr<QMenu> menu(field1_->CreateContextMenu());
    const auto action = [&](const QString& text) {
      for (QAction* a : menu->actions()) {
        if (a->text().remove('&') == text) return a;
      }
      // The cast gives both returns the type QAction*, which the lambda's deduced return type
      // needs.
      return static_cast<QAction*>(nullptr);
    };
    QVERIFY(action("Undo") == nullptr);
    action("Select All")->trigger();
    QCOMPARE(field1_->selectedText(), QString("JO6___"));
    action("Cut")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("JO6___"));
    QCOMPARE(field1_->Text(), std::string("      "));
    action("Paste")->trigger();
    // The underscores on the clipboard come back as unfilled positions.
    QCOMPARE(field1_->Text(), std::string("JO6   "));
  }

  void aClickSelectsTheCharacterUnderTheMouse() {
    QTest::keyClicks(field1_, "jo62qm");
    for (int position = 0; position < 6; ++position) {
      // Finds the x of the edge before a character by putting the cursor there. This moves the
      // selection, so both edges are measured before the click.
      const auto boundaryX = [this](int offset) {
        field1_->setCursorPosition(offset);
        return field1_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
      };
      const int left = boundaryX(position), right = boundaryX(position + 1);
      QTest::mouseClick(field1_, Qt::LeftButton, {},
                        QPoint((left + right) / 2, field1_->height() / 2));
      QCOMPARE(field1_->selectionStart(), position);
      QCOMPARE(field1_->selectedText().size(), 1);
    }
  }

 private:
  std::unique_ptr<QWidget> form_;
  std::unique_ptr<FieldGroup> group_;
  // Both fields are children of form_, which deletes them; the pointers are valid only from init
  // to cleanup.
  TMaskEdit* field1_ = nullptr;
  TMaskEdit* field2_ = nullptr;
  std::vector<std::string> reports_;
  FaultReporter previous_;
};

}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::MaskEditTest)
#include "mask_edit_test.moc"
