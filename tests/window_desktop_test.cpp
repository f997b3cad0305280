// The window on a real desktop: Qt's X11 platform on an X server with a window manager
// (desktop_session.sh), the real message box answered as a user answers it, real activation and
// real popups. Here the focus goes where it goes for a user: away while a report is open, to a
// context menu and back, to another window and back.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "extended/exceptions.h"
#include "qt/fault_report.h"
#include "qt/form1.h"
#include "tests/faulting_pass.h"

namespace orvalgrid {
namespace {

constexpr const char* kIncomplete = "Invalid input value.  Use escape key to abandon changes.";

// The title the X server holds for a window: what the window manager shows.
QString X11Title(const QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "-notype", "_NET_WM_NAME"});
  xprop.waitForFinished();
  const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const auto quote = line.indexOf('"');
  return quote < 0 ? line : line.mid(quote + 1).chopped(1);
}

// A click as the window system delivers it to the widget's window, so that Qt's own handling runs:
// the focus taken by the press, the context menu of a right button.
void Click(QWidget* widget, Qt::MouseButton button, QPoint at) {
  QTest::mouseClick(widget->window()->windowHandle(), button, {},
                    widget->mapTo(widget->window(), at));
}

// Answers every message box with a click on OK, as a user would, and keeps what each showed.
class BoxAnswerer {
 public:
  struct Box {
    QString title;  // as the X server has it
    QString text;
  };

  BoxAnswerer() {
    timer_.callOnTimeout([this] { Look(); });
    timer_.start(10);
  }

  const std::vector<Box>& Seen() const { return seen_; }

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box == answered_) return;
    answered_ = box;
    seen_.push_back({X11Title(*box), box->text()});
    QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
    Click(ok, Qt::LeftButton, ok->rect().center());
  }

  QTimer timer_;
  QPointer<QMessageBox> answered_;
  std::vector<Box> seen_;
};

// Picks an item of the context menu that is about to open, with the mouse.
void ChooseFromNextPopup(const QString& item) {
  auto* timer = new QTimer;
  timer->callOnTimeout([timer, item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) return;
    timer->deleteLater();
    timer->stop();
    for (QAction* action : menu->actions()) {
      if (action->text().remove('&') == item) {
        Click(menu, Qt::LeftButton, menu->actionGeometry(action).center());
        return;
      }
    }
    menu->close();
    QFAIL(qPrintable("no item " + item));
  });
  timer->start(10);
}

// Counts the times a widget receives the focus.
class FocusCounter : public QObject {
 public:
  explicit FocusCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) ++count;
    return false;
  }
};

}  // namespace

class WindowDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QApplication::setApplicationDisplayName(QStringLiteral("Orvalgrid"));
    InstallFaultReporter(ShowFaultBox);  // as the program does: the real message box
    Open(StandardPassSteps());
  }

  void cleanup() { form_.reset(); }

  void opensWithItsFrameAtTheStoredPlaceAndSize() {
    QTRY_COMPARE(form_->frameGeometry(), QRect(262, 117, 173, 272));
    QVERIFY(form_->frameGeometry() != form_->geometry());  // there is a frame
  }

  void anIncompleteEntryIsReportedOnceAndKeepsTheFocus_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("how");
    for (const int field : {1, 2}) {
      for (const char* how : {"tab", "backtab", "enter", "click"}) {
        QTest::addRow("field %d, %s", field, how) << field << QString(how);
      }
    }
  }

  void anIncompleteEntryIsReportedOnceAndKeepsTheFocus() {
    QFETCH(int, field);
    QFETCH(QString, how);
    TMaskEdit* edit = field == 1 ? c().MaskEdit1 : c().MaskEdit2;
    TMaskEdit* other = field == 1 ? c().MaskEdit2 : c().MaskEdit1;
    if (field == 2) QTest::keyClick(c().MaskEdit1, Qt::Key_Tab);  // untouched: may be left
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, "jo6");
    const FocusCounter otherEntries(other);

    BoxAnswerer answerer;
    if (how == "tab") QTest::keyClick(edit, Qt::Key_Tab);
    if (how == "backtab") QTest::keyClick(edit, Qt::Key_Backtab);
    if (how == "enter") QTest::keyClick(edit, Qt::Key_Return);
    if (how == "click") Click(other, Qt::LeftButton, other->rect().center());

    QTRY_COMPARE(answerer.Seen().size(), std::size_t{1});
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(answerer.Seen()[0].title, QString("Orvalgrid"));
    QCOMPARE(answerer.Seen()[0].text, QString(kIncomplete));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(answerer.Seen().size(), std::size_t{1});
    QCOMPARE(otherEntries.count, 0);
    QCOMPARE(edit->Text(), std::string("JO6   "));
    QCOMPARE(edit->selectionStart(), 3);
    QCOMPARE(edit->selectedText(), QString("_"));

    // The user goes on where the report left off.
    QTest::keyClicks(edit, "2qm");
    QCOMPARE(edit->Text(), std::string("JO62QM"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(answerer.Seen().size(), std::size_t{1});
  }

  void aFaultWhileTypingKeepsTheFocusAndTheCursor() {
    Open(testing::PassFaultingAtDistance());
    BoxAnswerer answerer;
    // A key at a time, as a user types: the next key comes once the box is answered.
    for (const char* key : {"j", "o"}) {
      QTest::keyClicks(c().MaskEdit1, key);
      QTRY_VERIFY(c().MaskEdit1->hasFocus());
    }
    QCOMPARE(answerer.Seen().size(), std::size_t{2});
    QCOMPARE(answerer.Seen()[1].text, QString("Invalid floating point operation."));
    QCOMPARE(c().MaskEdit1->Text(), std::string("JO    "));
    QCOMPARE(c().MaskEdit1->selectionStart(), 2);
    QCOMPARE(c().MaskEdit1->selectedText(), QString("_"));
  }

  void theContextMenuActsOnTheSelection_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("selected");  // characters selected from the Q of JO62QM
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");
    // clang-format off
    QTest::newRow("paste at the cursor") << "Paste"      << 1 << "KN" << "JO62KN" << "KN";
    QTest::newRow("paste over two")      << "Paste"      << 2 << "k"  << "JO62K_" << "k";
    QTest::newRow("cut two")             << "Cut"        << 2 << ""   << "JO62__" << "QM";
    QTest::newRow("copy two")            << "Copy"       << 2 << ""   << "JO62QM" << "QM";
    QTest::newRow("delete one")          << "Delete"     << 1 << ""   << "JO62_M" << "";
    QTest::newRow("select all")          << "Select All" << 1 << ""   << "JO62QM" << "";
    // clang-format on
  }

  void theContextMenuActsOnTheSelection() {
    QFETCH(QString, item);
    QFETCH(int, selected);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(QString, clipboardAfter);
    TMaskEdit* edit = c().MaskEdit1;
    QTest::keyClicks(edit, "jo62qm");
    QTest::keyClick(edit, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Right);
    if (selected == 2) QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(clipboard);

    ChooseFromNextPopup(item);
    Click(edit, Qt::RightButton, edit->rect().center());
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    if (item == "Select All") QCOMPARE(edit->selectedText(), QString("JO62QM"));
  }

  void comingBackToTheWindowKeepsTheEntry_data() {
    QTest::addColumn<bool>("minimise");
    QTest::newRow("another window") << false;
    QTest::newRow("minimised and restored") << true;
  }

  void comingBackToTheWindowKeepsTheEntry() {
    QFETCH(bool, minimise);
    TMaskEdit* edit = c().MaskEdit1;
    QTest::keyClicks(edit, "jo6");
    QWidget other;
    other.setWindowTitle("another program");
    other.setGeometry(600, 100, 200, 100);
    if (minimise) {
      form_->showMinimized();
      QTRY_VERIFY(!form_->isActiveWindow());
      form_->showNormal();
    } else {
      other.show();
      other.activateWindow();
      QTRY_VERIFY(other.isActiveWindow());
    }
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectionStart(), 3);
    QTest::keyClicks(edit, "2");
    QCOMPARE(edit->Text(), std::string("JO62  "));
    // Escape goes back to the text of the real entry, from before the first key.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->Text(), std::string("      "));
  }

  void theStartUpFailureBoxIsTitledApplicationError() {
    BoxAnswerer answerer;
    QCOMPARE(ReportStartupFailure(EInvalidOp("Invalid floating point operation")), 1);
    QCOMPARE(answerer.Seen().size(), std::size_t{1});
    QCOMPARE(answerer.Seen()[0].title, QString("Application Error"));
  }

 private:
  const Ui::TForm1& c() const { return form_->Controls(); }

  void Open(std::span<const PassStep> steps) {
    form_.reset();
    steps_.assign(steps.begin(), steps.end());
    form_ = std::make_unique<TForm1>(steps_);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTRY_VERIFY(c().MaskEdit1->hasFocus());
  }

  std::unique_ptr<TForm1> form_;
  std::vector<PassStep> steps_;
};

}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::WindowDesktopTest)
#include "window_desktop_test.moc"
