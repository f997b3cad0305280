/*
 * Builds the wording of two failure reports: a message closed with a full stop, and a startup
 * report that also names the exception's class and the module.
 */
#include "extended/fault_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvalgrid {
namespace {

// The class name without its namespace: "EInvalidOp".
std::string ClassName(const std::exception& fault) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(typeid(fault).name(), nullptr, nullptr, &status), &std::free);
  // A failed demangling leaves the pointer null, so the raw type name stands in.
  std::string name = status == 0 ? demangled.get() : typeid(fault).name();
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace

std::string FaultReportText(std::string_view message) {
  std::string text(message);
  // "Overflow" gains a full stop; "Stop!" does not, since '!' sorts below '.'.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string StartupFailureText(const std::exception& fault, std::string_view module) {
  std::string message = fault.what();
  if (!message.empty() && message.back() != '.') message += '.';
  return "Exception " + ClassName(fault) + " in module " + std::string(module) + " at 00000000.\n" +
         message;
}

}  // namespace orvalgrid
