#include "extended/fault.h"

#include <cstdint>

#include "extended/exceptions.h"
#include "extended/extended.h"

namespace orvalgrid {
namespace {

template <class E>
[[noreturn]] void Raise(const char* message) {
  throw E(message);
}

struct FaultRow {
  std::uint16_t flag;
  const char* message;
  void (*raise)(const char*);
};

// In the unit's priority order: when one step raises two flags, the first row wins.
constexpr FaultRow kFaultTable[] = {
    {kFaultInvalidOperation, "Invalid floating point operation", &Raise<EInvalidOp>},
    {kFaultZeroDivide, "Floating point division by zero", &Raise<EZeroDivide>},
    {kFaultOverflow, "Floating point overflow", &Raise<EOverflow>},
};

}  // namespace

void RaiseFault(std::uint16_t faults) {
  for (const FaultRow& row : kFaultTable) {
    if (faults & row.flag) row.raise(row.message);
  }
}

}  // namespace orvalgrid
