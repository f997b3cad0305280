// Failures are exceptions rooted in Exception, each carrying the message the user is shown.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvalgrid {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The class's name as reports show it ("EInvalidOp"), stated by each class itself, so that
  // no compiler's naming or a rename in the code changes what the user reads.
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

// The silent exception: it ends what is being done and is never reported.
class EAbort : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EAbort"; }
};

// Arithmetic faults of the floating-point unit.
class EMathError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EMathError"; }
};
class EInvalidOp : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const noexcept override { return "EInvalidOp"; }
};
class EZeroDivide : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const noexcept override { return "EZeroDivide"; }
};
class EOverflow : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const noexcept override { return "EOverflow"; }
};

// Runs work and hands whatever it throws to caught, something that is not an exception at all as
// an unknown one: nothing passes on, into a toolkit's event handling or past a thread. True when
// the work ended normally.
template <class Work, class Caught>
bool CatchingAll(Work&& work, Caught&& caught) {
  try {
    work();
    return true;
  } catch (const std::exception& fault) {
    caught(fault);
  } catch (...) {
    caught(std::runtime_error("Unknown exception"));
  }
  return false;
}

}  // namespace orvalgrid
