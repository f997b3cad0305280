// How an exception that escaped an event handler reaches the user, the same under every front
// end. Nothing our code throws may cross into the toolkit's or the system's message handling:
// every handler that they call catches what escapes and reports it with ReportFault.
//
// Showing a report is the front end's: each main() installs its toolkit's reporter (which ends a
// drag in progress and shows the message box with the application's title, the report text, the
// stop icon and one OK button, the application's windows disabled while it is open); tests put a
// recorder in its place.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "extended/exceptions.h"

namespace orvalgrid {

using FaultReporter = std::function<void(const std::exception&)>;

// Puts a reporter in place; returns the one it replaces (none at first).
FaultReporter InstallFaultReporter(FaultReporter reporter);

// Reports an exception that escaped an event handler: EAbort is dropped silently, anything else
// goes to the installed reporter (with none installed, its report text to standard error). The
// message loop goes on afterwards.
void ReportFault(const std::exception& fault);

// Runs an event handler's work, reporting whatever it throws; something that is not an
// exception at all is reported as an unknown one.
template <class Work>
void ReportingFaults(Work&& work) {
  CatchingAll(std::forward<Work>(work), ReportFault);
}

}  // namespace orvalgrid
