// The end of the session closes the window once, and the loop goes quiet afterwards.
#include "qt/session_end.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <csignal>

namespace orvalgrid {
namespace {

class CountingWindow : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++closes;
    e->ignore();  // stays open, as while a message box keeps the program running
  }
};

}  // namespace

class SessionEndTest : public QObject {
  Q_OBJECT

 private slots:
  void eachSignalClosesTheWindowOnce() {
    CountingWindow window;
    CloseOnSessionEnd(window);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
      const int before = window.closes;
      std::raise(signal);
      QTRY_COMPARE(window.closes, before + 1);
      // A signal read from the pipe leaves nothing there to wake the loop again.
      for (int turn = 0; turn < 100; ++turn) QCoreApplication::processEvents();
      QCOMPARE(window.closes, before + 1);
    }
  }
};

}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::SessionEndTest)
#include "session_end_test.moc"
