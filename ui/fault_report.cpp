#include "ui/fault_report.h"

#include <QMessageBox>
#include <QString>

#include "numtext/exceptions.h"

namespace orvalgrid {
namespace {

void ShowMessageBox(const std::exception& fault) {
  const std::string text = FaultReportText(fault.what());
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvalgrid"),
                  QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok);
  box.exec();
}

FaultReporter& Reporter() {
  static FaultReporter reporter = ShowMessageBox;
  return reporter;
}

}  // namespace

std::string FaultReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ReportFault(const std::exception& fault) { Reporter()(fault); }

FaultReporter InstallFaultReporter(FaultReporter reporter) {
  return std::exchange(Reporter(), std::move(reporter));
}

}  // namespace orvalgrid
