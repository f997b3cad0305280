// How an exception that escaped an event handler reaches the user, the same under every front
// end. Nothing our code throws may cross into the toolkit's or the system's message handling:
// every handler that they call catches what escapes and reports it with ReportFault.
//
// Each front end supplies the two steps that are its own: CancelMouseCapture and ShowFaultBox.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "extended/exceptions.h"

namespace orvalgrid {

// The front end's: ends a drag in progress (releases the mouse grab).
void CancelMouseCapture();
// The front end's: the message box with the application's title, the report text
// (FaultReportText), the stop icon and one OK button; the application's windows are disabled
// while it is open, and afterwards the active window and the focused controls are the ones
// before.
void ShowFaultBox(const std::exception& fault);

using FaultReporter = std::function<void(const std::exception&)>;

// The reporter a test put in the place of the message box; empty: the message box.
inline FaultReporter& InstalledFaultReporter() {
  static FaultReporter reporter;
  return reporter;
}

// Puts a reporter in the place of the message box (tests record instead of blocking on a modal
// box); returns the one it replaces.
inline FaultReporter InstallFaultReporter(FaultReporter reporter) {
  return std::exchange(InstalledFaultReporter(), std::move(reporter));
}

// Reports an exception that escaped an event handler: the mouse capture is cancelled first,
// EAbort is dropped silently, and anything else is shown (by default with ShowFaultBox). The
// message loop goes on afterwards.
inline void ReportFault(const std::exception& fault) {
  CancelMouseCapture();
  if (dynamic_cast<const EAbort*>(&fault) != nullptr) return;
  if (const FaultReporter& reporter = InstalledFaultReporter()) return reporter(fault);
  ShowFaultBox(fault);
}

// Runs an event handler's work, reporting whatever it throws; something that is not an
// exception at all is reported as an unknown one.
template <class Work>
void ReportingFaults(Work&& work) {
  try {
    work();
  } catch (const std::exception& fault) {
    ReportFault(fault);
  } catch (...) {
    ReportFault(std::runtime_error("Unknown exception"));
  }
}

}  // namespace orvalgrid
