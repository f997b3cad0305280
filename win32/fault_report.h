// How failures are shown to the user on Windows: the fault report's box (ShowFaultBox, for
// ReportFault, which every window procedure calls for what escapes its handlers) and the
// last-resort report of a failed start.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "extended/fault_reporting.h"
#include "extended/fault_text.h"

namespace orvalgrid {

// The application's title: the caption of its reports.
inline constexpr wchar_t kApplicationTitle[] = L"Orvalgrid";

// Shows StartupFailureText in a box without owner titled "Application Error"; returns the exit
// code, 1.
int ReportStartupFailure(const std::exception& fault);

// Single-byte text (code page 1252) as Windows shows it, and back; a character the code page
// lacks becomes 0x7F, which no position of a locator accepts.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace orvalgrid
