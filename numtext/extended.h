// The one extended type of the calculation and every primitive on it that is not a plain
// + - * / or comparison. This is the only file with x87 instructions: a software implementation
// of the same functions can stand in for it on targets without the unit.
//
// All arithmetic is the unit's 80-bit extended format: a 64-bit significand, each operation
// rounded on its own to nearest with ties to even. Faults (invalid operation, division by zero,
// overflow) never trap; they leave sticky flags in the unit's status that PendingFaults reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace orvalgrid {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit extended format");

// The control word the calculation runs under: invalid operation, division by zero and overflow
// unmasked; denormal, underflow and inexact masked; 64-bit significand; round to nearest.
inline constexpr std::uint16_t DefaultFpuControlWord = 0x1332;

// The status and mask bits of the three conditions that stop a calculation.
inline constexpr std::uint16_t kFaultInvalidOperation = 0x0001;
inline constexpr std::uint16_t kFaultZeroDivide = 0x0004;
inline constexpr std::uint16_t kFaultOverflow = 0x0008;
inline constexpr std::uint16_t kFaultMask =
    kFaultInvalidOperation | kFaultZeroDivide | kFaultOverflow;

// Clears the status flags and loads DefaultFpuControlWord with the three fault conditions masked
// as well: a fault then yields its default result (NaN, infinity) and sets its flag, and the
// caller tests the flags after each step instead of taking a trap. The register stack needs no
// emptying (the calling convention leaves it empty between functions), so the slow fninit is
// not used.
inline void ResetFpu() {
  const std::uint16_t controlWord = DefaultFpuControlWord | kFaultMask;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
}

// The fault flags (kFault...) raised since the last ResetFpu. The memory clobber keeps every
// result already stored ahead of the read.
inline std::uint16_t PendingFaults() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : : "memory");
  return status & kFaultMask;
}

// The bit fields of an extended value: sign and 15-bit biased exponent, and the 64-bit
// significand with its explicit integer bit.
struct ExtendedBits {
  std::uint16_t signExponent;
  std::uint64_t significand;
};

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

// A whole number from 0 to 2^63 - 1, read off its bits: exact, and without the control-word
// switch that a conversion instruction would need.
inline std::uint64_t WholeToUint64(Extended whole) {
  const ExtendedBits bits = Decompose(whole);
  const int shift = 16383 + 63 - (bits.signExponent & 0x7FFF);
  return shift > 63 ? 0 : bits.significand >> shift;
}

// The extended value nearest to a decimal text such as "57.2957", whatever the locale.
Extended FromDecimal(const char* text);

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

// Sine and cosine of one angle in one instruction, bit for bit the same as Sin and Cos (the unit
// computes them alike; a test holds it to that), in about the time of one of them.
struct SineCosine {
  Extended sin;
  Extended cos;
};

inline SineCosine SinCos(Extended x) {
  SineCosine result;
  // Out of range, fsincos leaves the angle in place and pushes nothing: replace it by 0 and 0.
  asm volatile(
      "fsincos\n\t"
      "fnstsw %%ax\n\t"
      "testw $0x0400, %%ax\n\t"
      "jz 1f\n\t"
      "fstp %%st(0)\n\t"
      "fldz\n\t"
      "fldz\n"
      "1:"
      : "=t"(result.cos), "=u"(result.sin)
      : "0"(x)
      : "ax", "cc");
  return result;
}

// The principal arctangent, between -pi/2 and pi/2.
inline Extended ArcTan(Extended x) {
  Extended one;
  asm("fld1" : "=t"(one));
  Extended result;
  asm volatile("fpatan" : "=t"(result) : "0"(one), "u"(x) : "st(1)");
  return result;
}

// Rounds to a whole number under the rounding in force (to nearest, ties to even).
inline Extended RoundToInteger(Extended x) {
  asm volatile("frndint" : "+t"(x));
  return x;
}

// v rounded toward zero, sign kept (negative zero for v between -1 and 0), whatever rounding
// the control word asks for. Truncation is exact, so it is read off the bits (the whole part of
// the significand) and loaded back as an integer: the control word is left alone, and this is
// many times faster than switching the unit to truncation for one frndint.
inline Extended WholePart(Extended v) {
  const ExtendedBits bits = Decompose(v);
  const int e = (bits.signExponent & 0x7FFF) - 16383;
  if (e >= 63) return v;  // no fraction bits: already whole, or infinite, or NaN
  const bool negative = (bits.signExponent & 0x8000) != 0;
  const auto whole = e < 0 ? 0 : static_cast<std::int64_t>(bits.significand >> (63 - e));
  const Extended magnitude = FromInt(whole);
  return negative ? -magnitude : magnitude;
}

// v - WholePart(v): exact, with the sign of v; positive zero for a whole number.
inline Extended FractionPart(Extended v) { return v - WholePart(v); }

}  // namespace orvalgrid
