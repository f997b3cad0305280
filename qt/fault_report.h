// How failures are shown to the user on Qt: the fault report's box (ShowFaultBox, for
// ReportFault) and the last-resort report of a failed start.
#pragma once

#include <exception>

#include "frontend/fault_reporting.h"
#include "frontend/fault_text.h"

namespace orvalgrid {

// The reporter each main() installs (InstallFaultReporter): a drag in progress is ended, then the
// report is shown in the application's message box, the program's windows disabled while it is
// open; afterwards the active window and the focused controls are those before.
void ShowFaultBox(const std::exception& fault);

// Shows StartupFailureText in a box titled "Application Error"; returns the exit code, 1.
int ReportStartupFailure(const std::exception& fault);

}  // namespace orvalgrid
