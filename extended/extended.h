// The one extended type of the calculation and every primitive on it that is not a plain
// + - * / or comparison.
//
// All arithmetic is the 80-bit extended format: a 64-bit significand, a 15-bit exponent with
// denormals below it, each operation rounded on its own to nearest with ties to even. Faults
// (invalid operation, division by zero, overflow) never trap; they leave sticky flags that
// PendingFaults reads. Two implementations give the same bits: the x87 unit, where long double
// is that format, and GNU MPFR everywhere else (or when the build asks for it).
#pragma once

#include <cstdint>

#include "extended/extended_bits.h"

#if ORVALGRID_EXTENDED_MPFR
#include "extended/extended_mpfr.h"
#else
#include "extended/extended_x87.h"
#endif

namespace orvalgrid {

// The extended value nearest to a decimal text such as "57.2957", whatever the locale.
Extended FromDecimal(const char* text);

// v rounded toward zero, sign kept (negative zero for v between -1 and 0), whatever rounding
// is in force. Truncation is exact, so it is read off the bits (the whole part of the
// significand) and loaded back as an integer: on the unit this leaves the control word alone,
// and is many times faster than switching it to truncation for one frndint.
inline Extended WholePart(Extended v) {
  const ExtendedBits bits = Decompose(v);
  const int e = bits.Exponent();
  if (e >= 63) return v;  // no fraction bits: already whole, or infinite, or NaN
  const auto whole = e < 0 ? 0 : static_cast<std::int64_t>(bits.significand >> (63 - e));
  const Extended magnitude = FromInt(whole);
  return bits.Negative() ? -magnitude : magnitude;
}

// v - WholePart(v): exact, with the sign of v; positive zero for a whole number.
inline Extended FractionPart(Extended v) { return v - WholePart(v); }

}  // namespace orvalgrid
