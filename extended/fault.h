// Turning the unit's fault flags into exceptions.
#pragma once

namespace orvalgrid {

// Throws the exception of the fault that the unit has flagged since the last ResetFpu
// (EInvalidOp, EZeroDivide or EOverflow, with its message); returns when there is none.
// Called after each step of a calculation, so that a fault stops it at the step that made it.
void RaisePendingFault();

}  // namespace orvalgrid
