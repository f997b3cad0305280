// Orvalgrid: the window.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "numtext/decimal_point.h"
#include "extended/extended.h"
#include "ui/fault_report.h"
#include "ui/form1.h"
#include "ui/orvalgrid.xpm"
#include "ui/session_end.h"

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
  CloseOnSessionEnd(*form);
  form->show();
  return app.exec();
}
