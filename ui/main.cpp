// Orvalgrid: the window.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "numtext/decimal_point.h"
#include "numtext/extended.h"
#include "ui/fault_report.h"
#include "ui/form1.h"
#include "ui/orvalgrid.xpm"

namespace {

// Qt cannot open a window without one of these; it would abort.
bool DisplayChosen(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  return false;
}

QtMessageHandler defaultHandler = nullptr;

// The end of the session (SIGTERM, SIGHUP, SIGINT) closes the window like its close button:
// the handler only writes to a pipe, and the event loop reads it.
int terminationPipe[2] = {-1, -1};

void OnTermination(int) {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(terminationPipe[1], &byte, 1);
}

void CloseOnTermination(QWidget& window) {
  if (pipe2(terminationPipe, O_CLOEXEC) != 0) return;
  auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, &QWidget::close);
  struct sigaction action {};
  action.sa_handler = OnTermination;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

// A fatal message from Qt (a display that cannot be opened, say) ends the program with its
// message and exit code 1, not with an abort and a core dump.
void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) return defaultHandler(type, context, message);
  std::fprintf(stderr, "orvalgrid: %s\n", message.toLocal8Bit().constData());
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvalgrid;
  ResetFpu();
  ReadLocaleDecimalPoint();
  if (!DisplayChosen(argc, argv)) {
    std::fputs(
        "orvalgrid: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY "
        "is set\n",
        stderr);
    return 1;
  }
  defaultHandler = qInstallMessageHandler(ExitOnFatal);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvalgrid"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvalgrid"));
  QApplication::setDesktopFileName(QStringLiteral("org.orvalgrid.Orvalgrid"));
  QApplication::setWindowIcon(QIcon(QPixmap(orvalgrid_xpm)));

  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (const std::exception& fault) {
    return ReportStartupFailure(fault);
  }
  CloseOnTermination(*form);
  form->show();
  return app.exec();
}
