#include "frontend/fault_text.h"

#include "extended/exceptions.h"

namespace orvalgrid {

std::string FaultReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string StartupFailureText(const std::exception& fault, std::string_view module) {
  std::string message = fault.what();
  if (!message.empty() && message.back() != '.') message += '.';
  // Exceptions of other libraries have no name of ours: they read as the base class.
  const auto* ours = dynamic_cast<const Exception*>(&fault);
  const std::string name = ours != nullptr ? ours->ClassName() : "Exception";
  return "Exception " + name + " in module " + std::string(module) + " at 00000000.\n" + message;
}

}  // namespace orvalgrid
