// The real window on a desktop (X11 and a window manager): its controls, the pass behind them,
// focus, sizing, scrolling, faults and the decimal separator.
#include "qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "extended/exceptions.h"
#include "numtext/decimal_point.h"
#include "qt/fault_report.h"
#include "tests/faulting_pass.h"
#include "tests/locale_builder.h"

namespace orvalgrid {
namespace {

// Drives a real TForm1 with key presses, accessibility calls and events, and compares what its
// fields and labels then show. init opens a form on the standard pass steps and installs a fault
// reporter that collects the texts in reports_ instead of showing a box. A test that needs other
// steps calls Open again, which replaces the form. cleanup drops the form, then restores the
// reporter and the C locale, since both outlive a test. The counter is shared by the whole
// program, so a test has to zero it before counting.
int passes = 0;

// Added behind the standard steps without a label, so it counts passes without touching any text
// on the form.
void CountPass(PassState&, std::string&) { ++passes; }

}  // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it, and again for
// every data row. A slot ending in _data supplies the rows of the slot it is named after.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    reports_.clear();
    // The lambda holds this, so it must not stay installed after the test object is gone; cleanup
    // puts previous_ back.
    previous_ = InstallFaultReporter(
        [this](const std::exception& e) { reports_.push_back(FaultReportText(e.what())); });
    Open(StandardPassSteps());
  }

  void cleanup() {
    form_.reset();
    InstallFaultReporter(previous_);
    unsetenv("LOCPATH");
    // The variable has to be set before the separator is read again. Otherwise the comma of the
    // German locale test would carry over into the tests after it.
    setenv("LC_ALL", "C", 1);
    ReadLocaleDecimalPoint();
  }

  void startsEmptyWithTheFocusInTheFirstField() {
    QCOMPARE(form_->windowTitle(), QString("Orvalgrid"));
    QVERIFY(c().MaskEdit1->hasFocus());
    const QFontMetrics metrics(c().Label1->font());
    for (const TLabel* label : Labels()) {
      QCOMPARE(label->text(), QString());
      // An empty label keeps the width of one space and the height of a line.
      QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(' '), metrics.height()));
      QCOMPARE(label->pos().x(), 80);
    }
    QCOMPARE(c().MaskEdit1->geometry(), QRect(80, 8, 73, 21));
    QCOMPARE(c().StaticText7->pos(), QPoint(8, 152));
    QCOMPARE(c().StaticText7->width(), metrics.horizontalAdvance("QRB") + 4);
    QCOMPARE(c().StaticText7->height(), metrics.height() + 4);
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the size really used.
    QCOMPARE(c().Label1->font().pixelSize() > 0 ? c().Label1->font().pixelSize()
                                                : QFontInfo(c().Label1->font()).pixelSize(),
             11);
    QCOMPARE(QFontInfo(c().StaticText10->font()).pixelSize(), 8);
  }

  void typingBothLocatorsFillsTheSixLabels() {
    QTest::keyClicks(c().MaskEdit1, "jo92la");
    QTest::keyClick(c().MaskEdit1, Qt::Key_Tab);
    QVERIFY(c().MaskEdit2->hasFocus());
    QTest::keyClicks(c().MaskEdit2, "kn23sw");
    // The minutes are those of the cell's centre, cut to whole ones. For the longitude of JO92LA,
    // J9 gives 18*, L gives 11 steps of 5' = 55', and half a step more makes 57.5', shown as 57'.
    ExpectLabels({"52* 1'", "18* 57'", "43* 56'", "25* 32'", "1022.592 km", "148.9*"});

    const QFontMetrics metrics(c().Label5->font());
    QCOMPARE(c().Label5->width(), metrics.horizontalAdvance("1022.592 km"));

    // Swapped, the positions change places and the distance stays.
    c().MaskEdit1->SetText("KN23SW");
    // Until this line both fields hold KN23SW, so the swapped texts can only be checked after it.
    c().MaskEdit2->SetText("JO92LA");
    ExpectLabels({"43* 56'", "25* 32'", "52* 1'", "18* 57'", "1022.592 km", "333.8*"});

    // An unfilled position: that locator's labels and the distance and bearing empty.
    QTest::keyClick(c().MaskEdit2, Qt::Key_Backspace);
    ExpectLabels({"43* 56'", "25* 32'", "", "", "", ""});
    QCOMPARE(c().Label5->width(), metrics.horizontalAdvance(' '));
  }

  void tabCyclesBetweenTheTwoFieldsOnly() {
    QTest::keyClick(c().MaskEdit1, Qt::Key_Tab);
    QVERIFY(c().MaskEdit2->hasFocus());
    QTest::keyClick(c().MaskEdit2, Qt::Key_Tab);
    QVERIFY(c().MaskEdit1->hasFocus());
    // Going backwards from the first field has to wrap round to the second.
    QTest::keyClick(c().MaskEdit1, Qt::Key_Backtab);
    QVERIFY(c().MaskEdit2->hasFocus());
    // A label that accepted focus could become a third stop in the cycle.
    for (QWidget* control : c().ClientArea->findChildren<QLabel*>()) {
      QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }
  }

  void scrollBarsFollowTheControls() {
    form_->resize(173, 272);
    QApplication::processEvents();
    QVERIFY(!form_->horizontalScrollBar()->isVisible());
    // The label grows with its text, and 40 wide letters reach past the 173 pixels of the window.
    c().Label5->SetCaption(QString(40, 'W'));
    QApplication::processEvents();
    // The bars are updated through the event loop, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(form_->horizontalScrollBar()->isVisible());
    QCOMPARE(form_->horizontalScrollBar()->singleStep(), 8);
    c().Label5->SetCaption("1022.592 km");
    QTRY_VERIFY(!form_->horizontalScrollBar()->isVisible());
    // A height of 150 leaves StaticText10, at y = 224, outside the view, so the vertical bar is
    // needed.
    form_->resize(173, 150);
    QTRY_VERIFY(form_->verticalScrollBar()->isVisible());
    QCOMPARE(c().StaticText10->pos(), QPoint(8, 224));  // controls do not move
  }

  void eachChangeRunsThePassOnce() {
    std::vector<PassStep> steps(StandardPassSteps().begin(), StandardPassSteps().end());
    steps.push_back({std::nullopt, &CountPass});
    Open(steps);
    // Zeroed only now, so that passes run while the form was opening do not count.
    passes = 0;
    QTest::keyClicks(c().MaskEdit1, "jo9");
    // One pass for each character typed; the Left and Up keys below change no text and must add
    // none.
    QCOMPARE(passes, 3);
    QTest::keyClick(c().MaskEdit1, Qt::Key_Left);
    QTest::keyClick(c().MaskEdit1, Qt::Key_Up);
    QCOMPARE(passes, 3);
  }

  void aFaultIsReportedAndKeepsTheLabelsWrittenBeforeIt() {
    Open(testing::PassFaultingAtDistance());
    // A text no pass would write: if it is still there at the end, the faulting step has left its
    // label alone.
    c().Label5->SetCaption("earlier");
    c().MaskEdit2->SetText("KN23SW");
    // Setting Locator 2 runs the faulting pass too; only reports from the typing are to be
    // counted.
    reports_.clear();
    QTest::keyClicks(c().MaskEdit1, "jo92la");
    // Six keys make six passes with one report each, so the distance step runs even while the
    // locator is incomplete.
    QCOMPARE(reports_.size(), std::size_t{6});
    QCOMPARE(reports_.back(), std::string("Invalid floating point operation."));
    ExpectLabels({"52* 1'", "18* 57'", "43* 56'", "25* 32'", "earlier", ""});
  }

  void aChangeHandlerReportsItsFaultItself() {
    Open(testing::PassFaultingAtDistance());
    // Nothing may pass through Qt's signal delivery: the handlers catch and report.
    QVERIFY_THROWS_NO_EXCEPTION(emit c().MaskEdit1->changed());
    QVERIFY_THROWS_NO_EXCEPTION(emit c().MaskEdit2->changed());
    // One report from each of the two signals, with both fields still empty.
    QCOMPARE(reports_, std::vector<std::string>(2, "Invalid floating point operation."));
  }

  // A set uses only the text, an insert the start and the text, a delete the start and the end.
  // The end is exclusive, and underscores stand for blank positions.
  void assistiveTechnologiesEditThroughTheMask_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("edit");  // set, insert, delete or replace
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    // In "12abcdefg" the digits 1 and 2 fall on the two letter positions and a and b on the two
    // digit positions, so all four are refused. c and d fit the last two positions, and efg has no
    // position left.
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("set the value") << "" << "set" << 0 << 0 << "jo92la" << "JO92LA";
    // One character a position, a refused one leaving its position blank, as a paste does.
    QTest::newRow("set a value that does not fit")
        << "" << "set" << 0 << 0 << "12abcdefg" << "____CD";
    // The text replaces what is at positions 2 and 3; nothing moves to the right.
    QTest::newRow("insert types over") << "JO____" << "insert" << 2 << 0 << "92" << "JO92__";
    QTest::newRow("insert behind the end") << "JO92LA" << "insert" << 6 << 0 << "x" << "JO92LA";
    // Positions 1 and 2 become blank and the rest stays in place, because each position of the
    // mask has its own kind of character.
    QTest::newRow("delete blanks") << "JO92LA" << "delete" << 1 << 3 << "" << "J__2LA";
    QTest::newRow("replace") << "JO92LA" << "replace" << 4 << 6 << "lb" << "JO92LB";
    QTest::newRow("replace everything") << "JO92LA" << "replace" << 0 << 6 << "kn23sw" << "KN23SW";
    // The range is cut to 0 to 6, and with no text to put in, the whole field becomes blank.
    QTest::newRow("offsets out of range") << "JO92LA" << "replace" << -3 << 99 << "" << "______";
    // clang-format on
  }

  void assistiveTechnologiesEditThroughTheMask() {
    QFETCH(QString, before);
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    c().MaskEdit2->SetText("KN23SW");
    c().MaskEdit1->SetText(before.toStdString());
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(c().MaskEdit1);
    QVERIFY(field->editableTextInterface() != nullptr);
    // Created after both SetText calls, so it records only signals from the edit itself.
    const QSignalSpy changes(c().MaskEdit1, &TMaskEdit::changed);
    if (edit == "set") field->setText(QAccessible::Value, text);
    if (edit == "insert") field->editableTextInterface()->insertText(start, text);
    if (edit == "delete") field->editableTextInterface()->deleteText(start, end);
    if (edit == "replace") field->editableTextInterface()->replaceText(start, end, text);

    QCOMPARE(c().MaskEdit1->text(), shown);
    QCOMPARE(field->text(QAccessible::Value), shown);
    QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()), shown);
    // The screen shows a blank position as an underscore, while Text() returns it as a space.
    QCOMPARE(QString::fromStdString(c().MaskEdit1->Text()), QString(shown).replace('_', ' '));
    // The signal must come exactly when the shown text differs. An empty start is padded to six
    // underscores first, to compare like with like.
    QCOMPARE(changes.isEmpty(), shown == before.leftJustified(6, '_'));
    // The labels follow the field, as for any edit.
    LabelTexts expected;
    // The same calculation run without the window; an edit that bypassed the change signal would
    // leave the labels behind it.
    Recalculate(c().MaskEdit1->Text(), c().MaskEdit2->Text(), expected);
    const std::vector<TLabel*> labels = Labels();
    for (int i = 0; i < kLabelCount; ++i) {
      QCOMPARE(labels[i]->text(), QString::fromStdString(expected[i].value()));
    }
  }

  void assistiveTechnologiesSelectThroughTheMask() {
    c().MaskEdit1->SetText("JO92LA");
    QAccessibleTextInterface* field =
        QAccessible::queryAccessibleInterface(c().MaskEdit1)->textInterface();
    field->setSelection(0, 1, 3);
    int start = 0, end = 0;
    field->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 3));
    QCOMPARE(c().MaskEdit1->Field().SelectionStart(), 1);
    QCOMPARE(c().MaskEdit1->Field().SelectionEnd(), 3);
    field->setCursorPosition(4);  // the cursor selects its character, as a click does
    QCOMPARE(c().MaskEdit1->selectedText(), QString("L"));
    // Position 4 holds the L, and selecting it leaves the cursor at the end of the selection, 5.
    QCOMPARE(field->cursorPosition(), 5);
    QCOMPARE(field->offsetAtPoint(field->characterRect(2).center()), 2);
  }

  void anIncompleteEntryCannotBeLeft() {
    QTest::keyClicks(c().MaskEdit1, "jo6");
    QTest::keyClick(c().MaskEdit1, Qt::Key_Tab);
    QVERIFY(c().MaskEdit1->hasFocus());
    // Exactly one report: typing the three characters raised none, only the attempt to leave did.
    QCOMPARE(reports_,
             std::vector<std::string>{"Invalid input value.  Use escape key to abandon changes."});
  }

  void theReportIsAModalBoxWithTheWindowDisabled() {
    InstallFaultReporter(ShowFaultBox);  // the real message box
    QApplication::setApplicationDisplayName("Orvalgrid");
    bool checked = false;
    // Queued before the report, because the box keeps ReportFault from returning until it is
    // answered; the timer fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      QCOMPARE(box->windowTitle(), QString("Orvalgrid"));
      QCOMPARE(box->text(), QString("Floating point division by zero."));
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
      QVERIFY(!form_->isEnabled());
      // Shows that the lambda got this far: a failed QVERIFY or QCOMPARE in it returns from the
      // lambda only.
      checked = true;
      box->accept();
    });
    ReportFault(EZeroDivide("Floating point division by zero"));
    QVERIFY(checked);
    QVERIFY(form_->isEnabled());

    ReportFault(EAbort("silent"));  // no box: nothing to answer, the call returns at once
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void theSeparatorIsReadAgainOnALocaleChange() {
    const std::string path = testing::LocalePath("de_DE", "de_DE.UTF-8");
    QVERIFY(!path.empty());
    c().MaskEdit2->SetText("KN23SW");
    c().MaskEdit1->SetText("JO92LA");
    QCOMPARE(c().Label5->text(), QString("1022.592 km"));
    setenv("LOCPATH", path.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // sendEvent delivers at once, so the environment must already name the new locale.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    QCOMPARE(c().Label5->text(), QString("1022.592 km"));  // texts keep their separator
    // Only a new pass writes the labels again, now with the comma.
    c().MaskEdit1->SetText("JO92LB");
    QCOMPARE(c().Label5->text(), QString("1026,561 km"));
  }

  void screenReadersReadTheFieldsAndLabels() {
    c().MaskEdit2->SetText("KN23SW");
    c().MaskEdit1->SetText("JO92LA");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(c().MaskEdit1);
    QCOMPARE(field->text(QAccessible::Name), QString("Locator 1"));
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(c().Label5);
    QCOMPARE(label->text(QAccessible::Name), QString("1022.592 km"));
    // The name of a result is its value, so its caption is given as the description.
    QCOMPARE(label->text(QAccessible::Description), QString("QRB"));
  }

  void eachResultIsNamedByTheCaptionBesideIt() {
    const QList<TStaticText*> captions = c().ClientArea->findChildren<TStaticText*>();
    for (int i = 0; i < kLabelCount; ++i) {
      const TLabel* label = form_->ResultLabel(Label(i));
      // A caption belongs to the result at the same height, so moving one without the other fails
      // here.
      const auto beside = std::find_if(captions.begin(), captions.end(),
                                       [&](const TStaticText* t) { return t->y() == label->y(); });
      QVERIFY(beside != captions.end());
      QCOMPARE((*beside)->text(), QString::fromLatin1(kLabelCaptions[i]));
      QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<TLabel*>(label))
                   ->text(QAccessible::Description),
               (*beside)->text());
    }
  }

  void startupFailuresReadAsTheLastResortReport() {
    QCOMPARE(StartupFailureText(EInvalidOp("Invalid floating point operation"), "orvalgrid"),
             std::string("Exception EInvalidOp in module orvalgrid at 00000000.\n"
                         "Invalid floating point operation."));
    QCOMPARE(StartupFailureText(EOverflow("(see above)"), "orvalgrid"),
             std::string("Exception EOverflow in module orvalgrid at 00000000.\n(see above)."));
    // The two texts treat the end differently: the last resort report adds a full stop even after
    // a bracket, this one does not, though it does after a question mark.
    QCOMPARE(FaultReportText("(see above)"), std::string("(see above)"));
    QCOMPARE(FaultReportText("Why?"), std::string("Why?."));
  }

 private:
  // Valid only until the next Open, which destroys the form these controls belong to.
  const Ui::TForm1& c() const { return form_->Controls(); }

  std::vector<TLabel*> Labels() const {
    std::vector<TLabel*> labels;
    for (int i = 0; i < kLabelCount; ++i) labels.push_back(form_->ResultLabel(Label(i)));
    return labels;
  }

  // The old form goes before steps_ is overwritten, so no form is alive while its steps change.
  void Open(std::span<const PassStep> steps) {
    form_.reset();
    steps_.assign(steps.begin(), steps.end());
    form_ = std::make_unique<TForm1>(steps_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    // The window manager activates the window in its own time, and keys sent before the field has
    // focus could be lost.
    QTRY_VERIFY(c().MaskEdit1->hasFocus());
  }

  // The order is that of the Label values: the two coordinates of each locator, then distance and
  // bearing. A mismatch ends only this helper; the calling test goes on.
  void ExpectLabels(const std::vector<const char*>& texts) {
    const std::vector<TLabel*> labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      QCOMPARE(labels[i]->text(), QString(texts[i]));
    }
  }

  std::unique_ptr<TForm1> form_;
  std::vector<PassStep> steps_;
  std::vector<std::string> reports_;
  FaultReporter previous_;
};

}  // namespace orvalgrid

// The class with Q_OBJECT is declared in a source file, so the generated code has to be included
// below.
QTEST_MAIN(orvalgrid::Form1Test)
#include "form1_test.moc"
