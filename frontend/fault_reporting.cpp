/*
 * Keeps one process-wide reporter and passes it each escaped exception except an EAbort, falling
 * back to standard error while that reporter is empty.
 */
#include "frontend/fault_reporting.h"

#include <cstdio>
#include <utility>

#include "extended/exceptions.h"
#include "frontend/fault_text.h"

namespace orvalgrid {
namespace {

FaultReporter& Installed() {
  // Built on first use, so a reporter can be installed even during static initialisation.
  static FaultReporter reporter;
  return reporter;
}

}  // namespace

FaultReporter InstallFaultReporter(FaultReporter reporter) {
  return std::exchange(Installed(), std::move(reporter));
}

void ReportFault(const std::exception& fault) {
  if (dynamic_cast<const EAbort*>(&fault) != nullptr) return;
  if (const FaultReporter& reporter = Installed()) return reporter(fault);
  std::fprintf(stderr, "%s\n", FaultReportText(fault.what()).c_str());
}

}  // namespace orvalgrid
