// The texts of the fault reports, the same under every front end.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace orvalgrid {

// The text of the report: the message with a full stop appended when its last character's code
// is above that of "." (a letter, a digit, "?"); one ending in ")", "!" or "." is left as it is.
std::string FaultReportText(std::string_view message);

// The last-resort report of a failure while the program starts, before its window runs:
// "Exception EClass in module orvalgrid at 00000000.\nMessage." (a full stop added unless the
// message ends in one). A C++ exception carries no fault address; it reads 00000000.
std::string StartupFailureText(const std::exception& fault, std::string_view module);

}  // namespace orvalgrid
