// How an exception that reaches one of our event handlers is shown to the user. Nothing our code
// throws may cross into Qt's event loop: every handler Qt calls catches it and reports it here.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace orvalgrid {

// The text of the report: the message with a full stop appended when its last character's code
// is above that of "." (a letter, a digit, "?"); one ending in ")", "!" or "." is left as it is.
std::string FaultReportText(std::string_view message);

// Shows the exception to the user: a message box titled "Orvalgrid" with the report text, the
// stop icon and one OK button, unless another reporter was installed.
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

}  // namespace orvalgrid
