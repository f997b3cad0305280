// How failures are shown to the user on Qt: the fault report's box (ShowFaultBox, for
// ReportFault) and the last-resort report of a failed start.
#pragma once

#include <exception>

#include "extended/fault_reporting.h"
#include "extended/fault_text.h"

namespace orvalgrid {

// Shows StartupFailureText in a box titled "Application Error"; returns the exit code, 1.
int ReportStartupFailure(const std::exception& fault);

}  // namespace orvalgrid
