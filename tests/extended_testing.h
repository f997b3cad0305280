// Helpers for tests on extended values that build with either implementation of the type: no
// long double literals, no conversions the software type does not have.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "extended/extended.h"
#include "numtext/format.h"

namespace orvalgrid {

inline Extended WithBits(std::uint16_t signExponent, std::uint64_t significand) {
  return Compose({signExponent, significand});
}

// A positive value of significand * 2^(exponent - 63).
inline Extended WithExponent(int exponent, std::uint64_t significand) {
  return Compose(ExtendedBits::Of(false, exponent + ExtendedBits::kExponentBias, significand));
}

inline Extended Infinity() {
  return WithBits(ExtendedBits::kExponentField, ExtendedBits::kIntegerBit);
}
inline Extended LargestFinite() {
  return WithBits(ExtendedBits::kExponentField - 1, ~std::uint64_t{0});
}
inline Extended SmallestNormal() { return WithBits(1, ExtendedBits::kIntegerBit); }
inline Extended SmallestDenormal() { return WithBits(0, 1); }

inline bool SignBit(Extended v) { return Decompose(v).Negative(); }

// Keeps the compiler from folding an operation whose flags the test reads.
inline Extended Opaque(Extended v) {
  asm volatile("" : "+m"(v));
  return v;
}

// The value rounded to a double, for comparisons with the C library.
inline double ToDouble(Extended v) {
  const ExtendedBits bits = Decompose(v);
  const int field = bits.BiasedExponent();  // a denormal's field of 0 scales as 1
  const double magnitude = std::ldexp(static_cast<double>(bits.significand),
                                      (field == 0 ? 1 : field) - ExtendedBits::kExponentBias - 63);
  return bits.Negative() ? -magnitude : magnitude;
}

// The value for a failure message: all 18 digits and the bits.
inline std::string Show(Extended v) {
  const ExtendedBits bits = Decompose(v);
  char hex[32];
  std::snprintf(hex, sizeof hex, " [%04x %016llx]", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  return FormatGeneral(v, 18) + hex;
}

}  // namespace orvalgrid
