#include "qt/fault_report.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <vector>

#include "frontend/fault_text.h"

namespace orvalgrid {
namespace {

QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ShowFaultBox(const std::exception& fault) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // Disabling a window takes the focus from its control; each window's control gets it back when
  // the box is answered, so that the user goes on where the report interrupted, also where the
  // window manager activates the window before it is enabled again.
  struct Disabled {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
  };
  const QPointer<QWidget> active = QApplication::activeWindow();
  std::vector<Disabled> disabled;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->isEnabled()) {
      disabled.push_back({window, window->focusWidget()});
      window->setEnabled(false);
    }
  }
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  FromLocal(FaultReportText(fault.what())), QMessageBox::Ok);
  box.exec();
  for (const Disabled& d : disabled) {
    if (d.window) d.window->setEnabled(true);
    if (d.focus) d.focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  if (active) active->activateWindow();
}

int ReportStartupFailure(const std::exception& fault) {
  const std::string module =
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  // Qt's X11 platform adds the application's display name to every window title that does not
  // end in it; this box's title stands alone.
  QGuiApplication::setApplicationDisplayName(QString());
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                  FromLocal(StartupFailureText(fault, module)), QMessageBox::Ok);
  box.exec();
  return 1;
}

}  // namespace orvalgrid
