// The bit fields of the 80-bit extended format and the fault flags of its arithmetic: shared by
// the x87 implementation and the software one.
#pragma once

#include <cstdint>

namespace orvalgrid {

// The bit fields of an extended value: sign and 15-bit biased exponent, and the 64-bit
// significand with its explicit integer bit. A normal value is significand * 2^(Exponent() - 63).
struct ExtendedBits {
  static constexpr int kExponentBias = 16383;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentField = 0x7FFF;  // all ones: infinity or NaN
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;

  constexpr bool Negative() const { return (signExponent & kSignBit) != 0; }
  // 0 for zeros and denormals, kExponentField for infinities and NaNs.
  constexpr int BiasedExponent() const { return signExponent & kExponentField; }
  // The power of two of the integer bit.
  constexpr int Exponent() const { return BiasedExponent() - kExponentBias; }
  // Infinities and NaNs take the largest exponent field; a NaN has fraction bits (those below
  // the integer bit), an infinity none.
  constexpr bool IsInfinity() const {
    return BiasedExponent() == kExponentField && (significand << 1) == 0;
  }
  constexpr bool IsNaN() const {
    return BiasedExponent() == kExponentField && (significand << 1) != 0;
  }

  // The fields of sign, biased exponent and significand.
  static constexpr ExtendedBits Of(bool negative, int biasedExponent, std::uint64_t significand) {
    return {static_cast<std::uint16_t>((negative ? kSignBit : 0) | biasedExponent), significand};
  }
};

// The status bits of the three conditions that stop a calculation, as the x87 unit numbers them.
inline constexpr std::uint16_t kFaultInvalidOperation = 0x0001;
inline constexpr std::uint16_t kFaultZeroDivide = 0x0004;
inline constexpr std::uint16_t kFaultOverflow = 0x0008;
inline constexpr std::uint16_t kFaultMask =
    kFaultInvalidOperation | kFaultZeroDivide | kFaultOverflow;

}  // namespace orvalgrid
