// The one conversion from an extended value to the text a user reads.
//
// It is not printf's: the value is first scaled to an 18-digit decimal integer, the digits are
// then rounded half up to the precision (so the extended value nearest 100.35, a hair below it,
// still shows as 100.4 at four digits), and plain or scientific notation is chosen on the
// rounded digits.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "extended/extended.h"

namespace orvalgrid {

// Longest text FormatGeneral gives: "-1.23456789012345678E-4951".
inline constexpr int kMaxFormatLength = 26;

// The digit record of a value: magnitude = 0.d1 d2 d3 ... times 10^exponent.
struct DecimalForm {
  // Exponent markers of the two values that have no digits.
  static constexpr std::int16_t kInfinity = std::numeric_limits<std::int16_t>::max();
  static constexpr std::int16_t kNan = std::numeric_limits<std::int16_t>::min();

  std::int16_t exponent = 0;  // 0 for zero
  bool negative = false;      // the sign bit; false for zeros, denormals and NaNs
  std::uint8_t digitCount = 0;
  char digits[18] = {};  // d1 is never '0', no trailing zeros; none for zero, INF and NAN

  std::string_view Digits() const { return {digits, digitCount}; }
};

// x times 10^k, by at most three multiplications (or divisions for negative k) with the nearest
// extended values of 10^(k mod 32), 10^(32 ((k div 32) mod 16)) and 10^(512 (k div 512)), each
// product rounded on its own. |k| must stay below 5120.
Extended ScaleByPowerOfTen(Extended x, int k);

// The digits of v rounded half up to precision significant digits (2 to 18; the caller clamps).
// Zeros and denormals have no digits: they read as 0. Bit patterns no arithmetic makes (the
// integer bit clear under a non-zero exponent) are not numbers.
DecimalForm ToDecimalForm(Extended v, int precision);

// The shortest text of v with at most precision significant digits (clamped to 2..18): plain
// notation when the rounded value lies in [0.0001, 10^precision), scientific ("1.234E-5", "1E4")
// otherwise. Infinities read "INF" and NaNs "NAN", whatever their sign, told apart by the
// significand's top 16 bits alone: a NaN whose fraction bits all lie below them (such as
// 0x7FFF:8000000000000001) reads "INF". Bit patterns no arithmetic makes, an unnormal (the
// integer bit clear under a non-zero exponent) or a pseudo-infinity (clear under the largest),
// read "NAN". The separator is LocaleDecimalPoint(), written only where fraction digits follow.
std::string FormatGeneral(Extended v, int precision);

// The same digits always in plain notation ("0.0000000123", "1235000"), with the given point:
// for formats that have no exponent. For finite values; a tiny one gives a long text.
std::string FormatPlain(Extended v, int precision, char point);

// FormatGeneral's text written to out, which has room for kMaxFormatLength characters; returns
// its end.
char* FormatGeneralTo(char* out, Extended v, int precision);

// FormatGeneralTo(out, WholePart(v), precision), read off v's bits: the truncated value is never
// loaded back into the unit, which makes a text of degrees and minutes several times faster.
char* FormatWholePartTo(char* out, Extended v, int precision);

}  // namespace orvalgrid
