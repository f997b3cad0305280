// The bit fields of the 80-bit extended format and the fault flags of its arithmetic: shared by
// the x87 implementation and the software one.
#pragma once

#include <cstdint>

namespace orvalgrid {

// The bit fields of an extended value: sign and 15-bit biased exponent (bias 16383), and the
// 64-bit significand with its explicit integer bit.
struct ExtendedBits {
  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;
};

// The status bits of the three conditions that stop a calculation, as the x87 unit numbers them.
inline constexpr std::uint16_t kFaultInvalidOperation = 0x0001;
inline constexpr std::uint16_t kFaultZeroDivide = 0x0004;
inline constexpr std::uint16_t kFaultOverflow = 0x0008;
inline constexpr std::uint16_t kFaultMask =
    kFaultInvalidOperation | kFaultZeroDivide | kFaultOverflow;

}  // namespace orvalgrid
