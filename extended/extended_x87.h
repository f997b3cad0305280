// The extended type on the x87 unit: long double, with the unit's own instructions for the
// primitives. This is the only file with x87 instructions. Included through extended/extended.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "extended/extended_bits.h"

namespace orvalgrid {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit extended format");

// The control word the calculation is specified under: invalid operation, division by zero and
// overflow unmasked (they trap); denormal, underflow and inexact masked; 64-bit significand;
// round to nearest. It is never loaded as it is: ResetFpu masks the three faults as well
// (0x133F) and the pass tests their flags after each step, which stops it at the same step.
inline constexpr std::uint16_t DefaultFpuControlWord = 0x1332;

// What the unit does under a control word: the six exception masks, precision and rounding. The
// rest is the infinity bit, which no processor since the 80387 reads, and a reserved bit.
inline constexpr std::uint16_t kEffectiveControlBits = 0x0F3F;

// DefaultFpuControlWord with the three fault conditions masked as well: a fault then yields its
// default result (NaN, infinity) and sets its flag, and the caller tests the flags after each
// step instead of taking a trap.
inline constexpr std::uint16_t kCalculationControlWord = DefaultFpuControlWord | kFaultMask;

// Clears the status flags and loads kCalculationControlWord. The register stack needs no
// emptying (the calling convention leaves it empty between functions), so the slow fninit is
// not used.
inline void ResetFpu() {
  asm volatile("fnclex\n\tfldcw %0" : : "m"(kCalculationControlWord) : "memory");
}

// The unit as a calculation needs it, for the length of a scope: the flags cleared on entry and
// on exit (they have been read), and the caller's control word back on exit. The control word is
// the caller's to keep in both the System V and the Windows x64 calling conventions, and a
// Windows thread starts with 53-bit precision. Loading a control word stalls the unit for about
// as long as a sine takes, so one that already works as the calculation's (Linux starts threads
// with all exceptions masked, 64-bit precision and rounding to nearest) is left in place.
class FpuScope {
 public:
  FpuScope() {
    asm volatile("fnstcw %0" : "=m"(callers_));
    switched_ =
        (callers_ & kEffectiveControlBits) != (kCalculationControlWord & kEffectiveControlBits);
    if (switched_) {
      ResetFpu();
    } else {
      asm volatile("fnclex" : : : "memory");
    }
  }
  ~FpuScope() {
    asm volatile("fnclex" : : : "memory");
    if (switched_) asm volatile("fldcw %0" : : "m"(callers_) : "memory");
  }
  FpuScope(const FpuScope&) = delete;
  FpuScope& operator=(const FpuScope&) = delete;

 private:
  std::uint16_t callers_;
  bool switched_;
};

// The fault flags (kFault...) raised since the last ResetFpu. The memory clobber keeps every
// result already stored ahead of the read.
inline std::uint16_t PendingFaults() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : : "memory");
  return status & kFaultMask;
}

inline ExtendedBits Decompose(Extended v) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &v, sizeof bits.significand);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&v) + 8, sizeof bits.signExponent);
  return bits;
}

inline Extended Compose(ExtendedBits bits) {
  Extended v = 0;
  std::memcpy(&v, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.signExponent, sizeof bits.signExponent);
  return v;
}

// Whole numbers of up to 18 digits are exact.
inline Extended FromInt(std::int64_t n) { return static_cast<Extended>(n); }

// The extended value nearest to pi.
inline Extended Pi() {
  Extended pi;
  asm("fldpi" : "=t"(pi));
  return pi;
}

// Correctly rounded square root; the root of a negative number raises invalid operation.
inline Extended Sqrt(Extended x) {
  asm volatile("fsqrt" : "+t"(x));
  return x;
}

// The unit leaves an argument of magnitude 2^63 or more unreduced and says so in C2;
// such an angle has no meaningful sine or cosine at this precision, and counts as 0.
inline constexpr std::uint16_t kOutOfRangeC2 = 0x0400;

// Sine and cosine are fsin and fcos, one instruction each, also where both of one angle are
// needed: fsincos is not bit for bit the two of them on every processor (on some, its cosine
// lies one unit in the last place away from fcos's), and the texts are those of fsin and fcos.
inline Extended Sin(Extended x) {
  std::uint16_t status;
  asm volatile("fsin\n\tfnstsw %1" : "+t"(x), "=a"(status));
  return (status & kOutOfRangeC2) ? 0 : x;
}

inline Extended Cos(Extended x) {
  std::uint16_t status;
  asm volatile("fcos\n\tfnstsw %1" : "+t"(x), "=a"(status));
  return (status & kOutOfRangeC2) ? 0 : x;
}

// The principal arctangent, between -pi/2 and pi/2.
inline Extended ArcTan(Extended x) {
  Extended one;
  asm("fld1" : "=t"(one));
  Extended result;
  asm volatile("fpatan" : "=t"(result) : "0"(one), "u"(x) : "st(1)");
  return result;
}

// A whole number from 0 to 2^63 - 1 as an integer: the unit's own conversion, exact for a whole
// number under any rounding, so without a control-word switch (and faster than reading its bits
// back through memory).
inline std::uint64_t WholeToUint64(Extended whole) {
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(whole) : "st");
  return static_cast<std::uint64_t>(n);
}

// Rounds to a whole number under the rounding in force (to nearest, ties to even).
inline Extended RoundToInteger(Extended x) {
  asm volatile("frndint" : "+t"(x));
  return x;
}

}  // namespace orvalgrid
