// The extended type in software, on GNU MPFR, for targets whose long double is not the x87
// format: a 64-bit significand rounded to nearest with ties to even, the exponent range of the
// 80-bit format with its denormals, and the invalid / division-by-zero / overflow flags from
// MPFR's own. Every operation gives the bits the x87 unit gives, but for the last bits of sine,
// cosine and arctangent, which MPFR rounds correctly. Included through extended/extended.h.
//
// The value is kept in the 80-bit layout, so the bit-level code above it (the decimal
// conversion, truncation) works on either implementation unchanged. NaNs are all quiet: one
// in an operand gives a NaN result and raises no flag, as a quiet NaN does on the unit.
#pragma once

#include <bit>
#include <cstdint>

#include "extended/extended_bits.h"

namespace orvalgrid {

class Extended {
 public:
  constexpr Extended() = default;

  friend constexpr ExtendedBits Decompose(Extended v) { return v.bits_; }
  friend constexpr Extended Compose(ExtendedBits bits) {
    Extended v;
    v.bits_ = bits;
    return v;
  }

  // The sign changes alone, as on the unit: exact, no flag, NaNs included.
  friend constexpr Extended operator-(Extended v) {
    v.bits_.signExponent ^= ExtendedBits::kSignBit;
    return v;
  }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);

  // == is quiet; the ordered comparisons raise invalid operation for a NaN, as C's operators do.
  friend bool operator==(Extended a, Extended b);
  friend bool operator<(Extended a, Extended b);
  friend bool operator<=(Extended a, Extended b);
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator>=(Extended a, Extended b) { return b <= a; }

 private:
  ExtendedBits bits_;
};

// The bit fields of a value, and the value of given bit fields.
constexpr ExtendedBits Decompose(Extended v);
constexpr Extended Compose(ExtendedBits bits);

// Clears the flags and sets this thread's exponent range to the 80-bit format's.
void ResetFpu();

// The calculation's state for the length of a scope: ResetFpu on entry. MPFR keeps no state of
// the caller's to restore.
class FpuScope {
 public:
  FpuScope() { ResetFpu(); }
  FpuScope(const FpuScope&) = delete;
  FpuScope& operator=(const FpuScope&) = delete;
};

// The fault flags (kFault...) raised in this thread since the last ResetFpu.
std::uint16_t PendingFaults();

// Exact for every 64-bit integer, read into the bits directly.
constexpr Extended FromInt(std::int64_t n) {
  if (n == 0) return Extended();
  const auto bits = static_cast<std::uint64_t>(n);
  const std::uint64_t magnitude = n < 0 ? 0 - bits : bits;
  const int leadingZeros = std::countl_zero(magnitude);
  return Compose(ExtendedBits::Of(n < 0, ExtendedBits::kExponentBias + 63 - leadingZeros,
                                  magnitude << leadingZeros));
}

// The extended value nearest to pi.
Extended Pi();

// Correctly rounded square root; the root of a negative number raises invalid operation.
Extended Sqrt(Extended x);

// Correctly rounded. An angle of magnitude 2^63 or more has no meaningful sine or cosine at this
// precision and counts as 0, as on the unit.
Extended Sin(Extended x);
Extended Cos(Extended x);

// The principal arctangent, between -pi/2 and pi/2, correctly rounded.
Extended ArcTan(Extended x);

// Rounds to a whole number, ties to even.
Extended RoundToInteger(Extended x);

// A whole number from 0 to 2^63 - 1 as an integer, read off its bits.
constexpr std::uint64_t WholeToUint64(Extended whole) {
  const ExtendedBits bits = Decompose(whole);
  const int shift = 63 - bits.Exponent();
  return shift > 63 ? 0 : bits.significand >> shift;
}

}  // namespace orvalgrid
