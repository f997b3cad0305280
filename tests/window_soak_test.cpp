// A long random stream of user events against the real window: keys, pastes of random text,
// clicks and drags, focus changes, Escape, Enter and Tab. After every event both fields hold six
// blanks or accepted characters and the labels are what the pass gives for the fields' texts;
// after a failed completeness check the focus is still in the field that failed it.
// The stream is fixed by its seed: ORVALGRID_SOAK_SEED replays another one.
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "calc/pass.h"
#include "field/code_page_1252.h"
#include "qt/fault_report.h"
#include "qt/form1.h"

namespace orvalgrid {

namespace {

constexpr int kEvents = 100000;

// The second number in statm is the resident set in pages. With 4096-byte pages each counts as 4
// KiB, so 5000 pages give 20000. If the file can't be read, the result is 0.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Positions count from 0, so JO62QM passes, while Jo62QM fails at position 1 because ToUpper1252
// changes the o.
bool Accepted(int position, unsigned char c) {
  if (position == 2 || position == 3) return c >= '0' && c <= '9';
  return IsLetter1252(c) && ToUpper1252(c) == c;
}

}  // namespace

class WindowSoakTest : public QObject {
  Q_OBJECT

 private slots:
  void randomUserEvents() {
    const char* seedText = std::getenv("ORVALGRID_SOAK_SEED");
    // Text that doesn't start with a number gives seed 0, not the default.
    const unsigned long seed = seedText ? std::strtoul(seedText, nullptr, 10) : 20261216;
    qInfo("seed %lu (set ORVALGRID_SOAK_SEED to replay another)", seed);
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must be positive. Every random choice draws from this one generator,
    // so adding or removing a call changes all the events after it for the same seed.
    const auto pick = [&](int n) { return static_cast<int>(random() % n); };

    int reports = 0;
    bool checkFailed = false;
    // Returns at once instead of opening a box, so the loop never waits for an answer. The |=
    // keeps a failed check on record even if another kind of fault follows within the same event.
    const FaultReporter previous = InstallFaultReporter([&](const std::exception& fault) {
      ++reports;
      checkFailed |= dynamic_cast<const EDBEditError*>(&fault) != nullptr;
    });
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TMaskEdit* fields[2] = {form.Controls().MaskEdit1, form.Controls().MaskEdit2};
    const QString typed =
        QString::fromLatin1("abcdefghijklmnopqrstuvwxyzJOKNRSX0123456789 ,.-*_\xE9\xDF");
    const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                            Qt::Key_Home,      Qt::Key_End,    Qt::Key_Up,   Qt::Key_Down,
                            Qt::Key_Escape,    Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Backtab};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier};

    long residentAfterWarmUp = 0;
    for (int event = 0; event < kEvents; ++event) {
      QWidget* focused = QApplication::focusWidget();
      // When neither field has the focus, the first one gets the event; focused still holds the
      // real focus widget for the check further down.
      TMaskEdit* field = focused == fields[1] ? fields[1] : fields[0];
      checkFailed = false;
      // Three in eight events are characters and two in eight are keys; pastes, clicks and drags
      // get one in eight each.
      switch (pick(8)) {
        case 0:
        case 1:
        case 2: {  // a character
          const QChar c = typed[pick(typed.size())];
          // The character travels only as the event's text, with no key code. sendEvent returns
          // after the field has handled it, so the checks below see its effect.
          QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
          QApplication::sendEvent(field, &press);
          break;
        }
        case 3:
        case 4:
          QTest::keyClick(field, keys[pick(std::size(keys))], modifiers[pick(3)]);
          break;
        case 5: {  // a paste of random text
          QString text;
          // Zero to nine characters from U+0001 to U+02FF: control characters and letters outside
          // Latin-1 occur, a null character doesn't.
          for (int i = pick(10); i > 0; --i) text += QChar(static_cast<char16_t>(1 + pick(0x2FF)));
          QGuiApplication::clipboard()->setText(text);
          QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
          break;
        }
        case 6: {  // a click, possibly into the other field
          TMaskEdit* target = fields[pick(2)];
          QTest::mouseClick(target, Qt::LeftButton, {},
                            QPoint(pick(target->width()), target->height() / 2));
          break;
        }
        case 7: {  // a drag inside the field
          const int y = field->height() / 2;
          // The three positions are drawn independently, so a drag may run either way or end where
          // it began.
          QTest::mousePress(field, Qt::LeftButton, {}, QPoint(pick(field->width()), y));
          QTest::mouseMove(field, QPoint(pick(field->width()), y));
          QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(pick(field->width()), y));
          break;
        }
      }

      if (checkFailed) {
        // Compared with the focus from before the event, since a click or Tab that fails the check
        // must not move it.
        QVERIFY2(QApplication::focusWidget() == focused,
                 qPrintable(
                     QString("event %1: the focus left a field that failed its check").arg(event)));
      }
      for (const TMaskEdit* f : fields) {
        const std::string& shown = f->Field().DisplayText();
        QCOMPARE(shown.size(), std::size_t{6});
        for (int i = 0; i < 6; ++i) {
          // Read as unsigned, since accented letters lie above 127 and would be negative in a
          // signed char.
          const auto c = static_cast<unsigned char>(shown[i]);
          QVERIFY2(c == LocatorField::kBlank || Accepted(i, c),
                   qPrintable(QString("event %1").arg(event)));
        }
        QCOMPARE(f->Text().size(), std::size_t{6});
        QVERIFY(f->Field().SelectionStart() <= f->Field().SelectionEnd());
        QVERIFY(f->Field().SelectionEnd() <= 6);
      }
      // Starts empty for each event, so a label that Recalculate leaves unset fails the has_value
      // check before it is dereferenced.
      LabelTexts expected;
      Recalculate(fields[0]->Text(), fields[1]->Text(), expected);
      for (int i = 0; i < kLabelCount; ++i) {
        QVERIFY(expected[i].has_value());
        QCOMPARE(form.ResultLabel(Label(i))->text(),
                 QString::fromLatin1(expected[i]->data(), expected[i]->size()));
      }
      // The baseline is taken after the first tenth of the run, so memory claimed while starting
      // up doesn't count as growth.
      if (event == kEvents / 10) residentAfterWarmUp = ResidentKiB();
    }
    const long residentAtEnd = ResidentKiB();
    qInfo(
        "%d events, %d reports answered; resident memory after %d events %ld KiB, at the end "
        "%ld KiB",
        kEvents, reports, kEvents / 10, residentAfterWarmUp, residentAtEnd);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's quarantine grows by design
    // The limit is 4 MiB over the remaining nine tenths: from 30000 KiB, ending at 34095 passes
    // and 34096 fails.
    QVERIFY2(residentAtEnd - residentAfterWarmUp < 4096, "memory grew over the run");
#endif
    // Put back while the counters that the lambda captured by reference still exist.
    InstallFaultReporter(previous);
  }
};

}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::WindowSoakTest)
#include "window_soak_test.moc"
