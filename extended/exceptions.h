// Failures are exceptions rooted in Exception, each carrying the message the user is shown.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace orvalgrid {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The silent exception: it ends what is being done and is never reported.
class EAbort : public Exception {
  using Exception::Exception;
};

// Arithmetic faults of the floating-point unit.
class EMathError : public Exception {
  using Exception::Exception;
};
class EInvalidOp : public EMathError {
  using EMathError::EMathError;
};
class EZeroDivide : public EMathError {
  using EMathError::EMathError;
};
class EOverflow : public EMathError {
  using EMathError::EMathError;
};

}  // namespace orvalgrid
