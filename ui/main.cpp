// Orvalgrid: the window.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "numtext/decimal_point.h"
#include "ui/fault_report.h"
#include "ui/form1.h"
#include "ui/orvalgrid.xpm"
#include "ui/session_end.h"
#include "ui/startup.h"

// Starts the Qt program and runs its event loop. Without a display it prints a message and returns
// 1 before QApplication is built; an exception from the form's constructor is shown in a box and
// also gives 1.
int main(int argc, char** argv) {
  using namespace orvalgrid;
  ReadLocaleDecimalPoint();
  if (!DisplayChosen(argc, argv)) {
    std::fputs(kNoDisplayMessage, stderr);
    return 1;
  }
  ExitOnFatalMessages();

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvalgrid"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvalgrid"));
  QApplication::setDesktopFileName(QStringLiteral("org.orvalgrid.Orvalgrid"));
  QApplication::setWindowIcon(QIcon(QPixmap(orvalgrid_xpm)));

  // Declared after app, so the form is destroyed first, while Qt's application object still
  // exists.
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
