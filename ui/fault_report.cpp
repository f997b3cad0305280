#include "ui/fault_report.h"

#include <cxxabi.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "extended/exceptions.h"

namespace orvalgrid {
namespace {

QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowMessageBox(const std::exception& fault) {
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

FaultReporter& Reporter() {
  static FaultReporter reporter = ShowMessageBox;
  return reporter;
}

// The class name without its namespace: "EInvalidOp".
std::string ClassName(const std::exception& fault) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(typeid(fault).name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 ? demangled.get() : typeid(fault).name();
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace

std::string FaultReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ReportFault(const std::exception& fault) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (dynamic_cast<const EAbort*>(&fault) != nullptr) return;
  Reporter()(fault);
}

FaultReporter InstallFaultReporter(FaultReporter reporter) {
  return std::exchange(Reporter(), std::move(reporter));
}

std::string StartupFailureText(const std::exception& fault, std::string_view module) {
  std::string message = fault.what();
  if (!message.empty() && message.back() != '.') message += '.';
  return "Exception " + ClassName(fault) + " in module " + std::string(module) + " at 00000000.\n" +
         message;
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
