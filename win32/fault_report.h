// How failures are shown to the user on Windows. Nothing our code throws may cross into Windows:
// every window procedure catches what escapes its handlers and reports it with ReportFault.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "extended/fault_text.h"

namespace orvalgrid {

// The application's title: the caption of its reports.
inline constexpr wchar_t kApplicationTitle[] = L"Orvalgrid";

// Reports an exception that escaped an event handler: the mouse capture is cancelled first,
// EAbort is dropped silently, and anything else is shown (by default in a message box with the
// application's title, the report text, the stop icon and one OK button; the thread's windows
// are disabled while it is open, and afterwards the active window and the focused control are
// the ones before). The message loop goes on afterwards.
void ReportFault(const std::exception& fault);

// Puts a reporter in the place of the message box (tests record instead of blocking on a modal
// box); returns the one it replaces.
using FaultReporter = std::function<void(const std::exception&)>;
FaultReporter InstallFaultReporter(FaultReporter reporter);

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

// Shows StartupFailureText in a box without owner titled "Application Error"; returns the exit
// code, 1.
int ReportStartupFailure(const std::exception& fault);

// Single-byte text (code page 1252) as Windows shows it, and back; a character the code page
// lacks becomes 0x7F, which no position of a locator accepts.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace orvalgrid
