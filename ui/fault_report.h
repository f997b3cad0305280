// How failures are shown to the user. Nothing our code throws may cross into Qt's event loop:
// every handler that Qt calls catches what escapes and reports it with ReportFault.
#pragma once

#include <exception>
#include <functional>

#include "extended/fault_text.h"

namespace orvalgrid {

// Reports an exception that escaped an event handler: a mouse grab is released first, EAbort is
// dropped silently, and anything else is shown (by default in a message box titled with the
// application's name, the report text, the stop icon and one OK button, the application's
// windows disabled while it is open). The event loop goes on afterwards.
void ReportFault(const std::exception& fault);

// Puts a reporter in the place of the message box (tests record instead of blocking on a modal
// box); returns the one it replaces.
using FaultReporter = std::function<void(const std::exception&)>;
FaultReporter InstallFaultReporter(FaultReporter reporter);

// Runs an event handler's work, reporting whatever it throws.
template <class Work>
void ReportingFaults(Work&& work) {
  try {
    work();
  } catch (const std::exception& fault) {
    ReportFault(fault);
  }
}

// Shows StartupFailureText in a box titled "Application Error"; returns the exit code, 1.
int ReportStartupFailure(const std::exception& fault);

}  // namespace orvalgrid
