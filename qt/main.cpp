// Orvalgrid: the window.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/antenna_view.h"
#include "frontend/arguments.h"
#include "frontend/following.h"
#include "frontend/map_view.h"
#include "numtext/decimal_point.h"
#include "qt/antenna_control.h"
#include "qt/fault_report.h"
#include "qt/follow_control.h"
#include "qt/form1.h"
#include "qt/map_window.h"
#include "qt/session_end.h"
#include "qt/startup.h"

namespace {

// The window's icon, built in at every size it was rendered.
QIcon BuiltInIcon() {
  QIcon icon;
  for (const QString& picture : QDir(QStringLiteral(":/icon")).entryList())
    icon.addFile(QStringLiteral(":/icon/") + picture);
  return icon;
}

// The program's arguments, without its name.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    arguments.push_back(argument.toStdString());
  }
  return arguments;
}

}  // namespace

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
  InstallFaultReporter(ShowFaultBox);

  std::unique_ptr<TForm1> form;
  MapWindow* map = nullptr;  // the form's: closed and deleted with it
  std::optional<net::Address> listening;
  const std::vector<std::string> arguments = Arguments();
  try {
    form = std::make_unique<TForm1>();
    map = new MapWindow(*form);
    auto* antenna =
        new AntennaControl(*form, *map, OptionValue(arguments, kRotatorOption));  // the form's
    listening = ListenAddress(arguments);
    if (listening) new FollowControl(*form, *map, *antenna, *listening);  // the form's
  } catch (const std::exception& fault) {
    return ReportStartupFailure(fault);
  }
  CloseOnSessionEnd(*form);
  // Asked for at the start, or following the program, the map opens first, so that the form is
  // the active window.
  if (listening || OptionGiven(arguments, kMapOption)) {
    map->show();
  }
  form->show();
  // The icon once the window is up: reading its pictures and handing them to the window manager
  // takes longer than building the whole form.
  QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(BuiltInIcon()); });
  return app.exec();
}
