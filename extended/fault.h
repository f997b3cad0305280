// Turning the unit's fault flags into exceptions.
#pragma once

#include <cstdint>

#include "extended/extended.h"

namespace orvalgrid {

// Throws the exception of the first of the faults (kFault... flags) in the unit's priority order:
// EInvalidOp, EZeroDivide or EOverflow, with its message; returns when there is none.
void RaiseFault(std::uint16_t faults);

// Throws the exception of the fault that the unit has flagged since the last ResetFpu; returns
// when there is none. Called after each step of a calculation, so that a fault stops it at the
// step that made it: inline, as the test is a few cycles and a fault rare.
inline void RaisePendingFault() {
  if (const std::uint16_t faults = PendingFaults(); faults != 0) RaiseFault(faults);
}

}  // namespace orvalgrid
