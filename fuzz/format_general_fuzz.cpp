// FormatGeneral on any 80-bit pattern at any precision: a text of at most 26 characters in the
// format's grammar, which reads back within half a unit of its last digit.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "numtext/format.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -?(0|[1-9][0-9]*)(.[0-9]*[1-9])?(E-?[1-9][0-9]*)?, a scientific one with one leading digit.
bool InGrammar(const std::string& t) {
  // These two stand outside the number grammar and carry no sign here: "-INF" fails at its first
  // letter.
  if (t == "INF" || t == "NAN") return true;
  std::size_t i = t[0] == '-' ? 1 : 0;
  const std::size_t whole = i;
  if (i == t.size() || !IsDigit(t[i])) return false;
  // A leading zero must be the whole integer part: for "007" the scan stops after the first 0, and
  // the final length test refuses the rest.
  if (t[i] == '0') {
    ++i;
  } else {
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  const std::size_t wholeDigits = i - whole;
  if (i < t.size() && t[i] == '.') {
    const std::size_t start = ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    // Refuses a bare point, as in "1.", and a trailing zero, as in "1.50".
    if (i == start || t[i - 1] == '0') return false;
  }
  if (i < t.size() && t[i] == 'E') {
    // A mantissa such as "12E5" or "0E5" is refused. A plus sign in the exponent fails too, since
    // no digit scan passes it.
    if (wholeDigits != 1 || t[whole] == '0') return false;
    if (++i < t.size() && t[i] == '-') ++i;
    if (i == t.size() || t[i] == '0') return false;
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  return i == t.size() && t != "-0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Eleven bytes make one case: eight of significand, two of sign and exponent, one of precision.
  if (size < 11) return 0;
  ExtendedBits bits;
  std::memcpy(&bits.significand, data, sizeof bits.significand);
  std::memcpy(&bits.signExponent, data + 8, sizeof bits.signExponent);
  const int precision = static_cast<std::int8_t>(data[10]);  // below 2 and above 18 too
  const Extended v = Compose(bits);

  const std::string text = FormatGeneral(v, precision);
  Require(!text.empty() && text.size() <= static_cast<std::size_t>(kMaxFormatLength),
          "length of '" + text + "'");
  Require(InGrammar(text), "grammar of '" + text + "'");

  const int field = bits.BiasedExponent();
  // Zeros, denormals, infinities, NaNs and patterns with the integer bit clear are held to the
  // length and grammar only, not to reading back.
  const bool normal = field != 0 && field != ExtendedBits::kExponentField &&
                      (bits.significand & ExtendedBits::kIntegerBit) != 0;
  if (!normal) return 0;
  const Extended back = FromDecimal(text.c_str());
  if (Decompose(back).BiasedExponent() == ExtendedBits::kExponentField)
    return 0;  // past the largest
  const int shown = std::min(std::max(precision, 2), 18);
  const DecimalForm form = ToDecimalForm(v, shown);
  // Half of the last digit's unit, built as text. With exponent 3 and 4 digits shown it is 5e-2,
  // half of the 0.1 that ends a number like 123.4.
  const std::string halfUnit = "5e" + std::to_string(form.exponent - shown - 1);
  const Extended magnitude = v < FromInt(0) ? -v : v;
  // The added share of the magnitude leaves room for rounding in the reading back and in this
  // arithmetic itself.
  const Extended bound = FromDecimal(halfUnit.c_str()) + magnitude * FromDecimal("1e-17");
  const Extended error = back > v ? back - v : v - back;
  Require(error <= bound, "'" + text + "' is more than half a unit off its value");
  return 0;
}
