#include "numtext/format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "numtext/decimal_point.h"

namespace orvalgrid {
namespace {

// Nearest extended values of the powers of ten used by ScaleByPowerOfTen. 10^0 to 10^27 are
// exact; the rest are rounded once, from the exact decimal.
struct PowerTables {
  std::array<Extended, 32> small;   // 10^i, i = 0..31
  std::array<Extended, 16> medium;  // 10^(32 j), j = 1..15; [0] unused
  std::array<Extended, 10> large;   // 10^(512 j), j = 1..9; [0] unused
};

Extended PowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  return FromDecimal(text.c_str());
}

PowerTables BuildPowerTables() {
  PowerTables t{};
  for (int i = 0; i < 32; ++i) t.small[i] = PowerOfTen(i);
  for (int j = 1; j < 16; ++j) t.medium[j] = PowerOfTen(32 * j);
  for (int j = 1; j < 10; ++j) t.large[j] = PowerOfTen(512 * j);
  return t;
}

// Powers of ten as whole numbers, for the digit arithmetic.
constexpr std::uint64_t kTenToThe[19] = {
    1,
    10,
    100,
    1'000,
    10'000,
    100'000,
    1'000'000,
    10'000'000,
    100'000'000,
    1'000'000'000,
    10'000'000'000,
    100'000'000'000,
    1'000'000'000'000,
    10'000'000'000'000,
    100'000'000'000'000,
    1'000'000'000'000'000,
    10'000'000'000'000'000,
    100'000'000'000'000'000,
    1'000'000'000'000'000'000,
};

const PowerTables kPowers = BuildPowerTables();
const Extended kTen = FromInt(10);
const Extended kTenTo17 = FromInt(kTenToThe[17]);
const Extended kTenTo18 = FromInt(kTenToThe[18]);

// First guess of the decimal exponent N from the binary exponent e: floor(e * log10(2)) + 1,
// with 19728 / 65536 = 0.3010253..., just below log10(2). The arithmetic shift floors negative
// products. From 2^-680 up the guess is exact or one too small; below, it can be one too large.
int EstimateDecimalExponent(int binaryExponent) { return ((binaryExponent * 19728) >> 16) + 1; }

// The magnitude scaled to an integer of exactly 18 digits, with n adjusted to go with it.
std::uint64_t EighteenDigits(Extended magnitude, int& n) {
  Extended x = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - n));
  if (x < kTenTo17) {  // the guess was one too large (tiny magnitudes only)
    --n;
    x = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - n));
  }
  if (x >= kTenTo18) {  // the guess was one too small, or the value rounded up to 10^18
    x = RoundToInteger(x / kTen);
    ++n;
  }
  return WholeToUint64(x);
}

// Leading decimal digits of a value, as a whole number, and how many there are.
struct Digits {
  std::uint64_t value;
  int count;
};

// The first `precision` of 18 digits, rounded half up on the decimal digits: a digit d(P+1) of
// 5 or more adds one to the first P. A carry through nines that passes d1 leaves the single
// digit 1, one place up.
template <std::size_t Precision>
std::uint64_t RoundedHead(std::uint64_t eighteen) {
  constexpr std::uint64_t unit = kTenToThe[18 - Precision];
  return eighteen / unit + (eighteen % unit >= unit / 2);
}

// RoundedHead for each precision: a division by a constant is a multiplication, many times faster
// than one by a variable.
constexpr auto kRoundedHead = []<std::size_t... P>(std::index_sequence<P...>) {
  return std::array{&RoundedHead<P>...};
}
(std::make_index_sequence<18>{});

Digits CutToPrecision(std::uint64_t eighteen, int precision, int& n) {
  if (precision == 18) return {eighteen, 18};
  Digits head{kRoundedHead[precision](eighteen), precision};
  if (head.value == kTenToThe[precision]) {
    head.value /= 10;
    ++n;
  }
  return head;
}

// A whole number m below 10^18 needs no scaling on the unit: m times 10^(18 - N) is a whole number
// below 2^64, so neither the table entry (10^17 at most, exact) nor the product nor the division
// by ten is rounded, and the 18 digits are m's own padded with zeros. Read off its bits, m gives
// them in integer arithmetic. Degrees and minutes all take this way.
bool IsWholeBelowTenTo18(const ExtendedBits& bits) {
  const int e = bits.Exponent();
  return e >= 0 && e < 60 && (bits.significand << (e + 1)) == 0 &&
         (bits.significand >> (63 - e)) < kTenToThe[18];
}

std::uint64_t WholeOf(const ExtendedBits& bits) {
  return bits.significand >> (63 - bits.Exponent());
}

// How many digits a whole number below 10^18 has.
int DigitCount(std::uint64_t m) {
  int n = 1;
  while (n < 18 && m >= kTenToThe[n]) ++n;
  return n;
}

Digits DigitsOfWhole(const ExtendedBits& bits, int precision, int& n) {
  const std::uint64_t m = WholeOf(bits);
  n = DigitCount(m);
  if (n <= precision) return {m, n};
  return CutToPrecision(m * kTenToThe[18 - n], precision, n);
}

void DropTrailingZeros(Digits& digits) {
  for (const int zeros : {16, 8, 4, 2, 1}) {
    if (digits.value % kTenToThe[zeros] == 0) {
      digits.value /= kTenToThe[zeros];
      digits.count -= zeros;
    }
  }
}

// "00" to "99", for writing digits two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WriteDigits(Digits digits, char* out) {
  for (char* end = out + digits.count; end != out; digits.value /= 100) {
    if (end - out == 1) {
      *--end = static_cast<char>('0' + digits.value);
    } else {
      end -= 2;
      std::memcpy(end, kDigitPairs + 2 * (digits.value % 100), 2);
    }
  }
}

// A whole number of at most the precision's digits reads as those digits, in plain notation with
// no point, and its sign: the degrees and minutes of every position go straight to their text.
char* WriteWhole(char* out, bool negative, std::uint64_t m) {
  if (negative) *out++ = '-';
  const Digits digits{m, DigitCount(m)};
  WriteDigits(digits, out);
  return out + digits.count;
}

// Plain notation of the digits 0.d1 d2 ... times 10^n: "0.00123", "1230", "12.3", "0" for none.
template <class Out>
Out WritePlain(Out out, std::string_view digits, int n, char point) {
  if (n <= 0) {
    *out++ = '0';
    if (!digits.empty()) {
      *out++ = point;
      out = std::fill_n(out, -n, '0');
      out = std::copy(digits.begin(), digits.end(), out);
    }
  } else {
    const int whole = std::min<int>(n, static_cast<int>(digits.size()));
    out = std::copy_n(digits.begin(), whole, out);
    out = std::fill_n(out, n - whole, '0');
    if (static_cast<int>(digits.size()) > n) {
      *out++ = point;
      out = std::copy(digits.begin() + n, digits.end(), out);
    }
  }
  return out;
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int k) {
  const bool divide = k < 0;
  const int m = divide ? -k : k;
  const auto apply = [&](Extended factor) { x = divide ? x / factor : x * factor; };
  apply(kPowers.small[m % 32]);
  if (const int j = (m / 32) % 16; j != 0) apply(kPowers.medium[j]);
  if (const int j = m / 512; j != 0) apply(kPowers.large[j]);
  return x;
}

DecimalForm ToDecimalForm(Extended v, int precision) {
  DecimalForm form;
  const ExtendedBits bits = Decompose(v);
  const bool signBit = bits.Negative();
  if (bits.BiasedExponent() == 0) return form;  // zeros and denormals
  if (bits.BiasedExponent() == ExtendedBits::kExponentField) {
    // Infinity where the significand's top 16 bits are the integer bit alone: a NaN whose
    // fraction bits all lie below those reads as infinity too.
    const bool infinity = (bits.significand >> 48) == (ExtendedBits::kIntegerBit >> 48);
    form.exponent = infinity ? DecimalForm::kInfinity : DecimalForm::kNan;
    form.negative = infinity && signBit;
    return form;
  }
  if ((bits.significand & ExtendedBits::kIntegerBit) == 0) {
    // An unnormal: a bit pattern with the integer bit clear under a non-zero exponent. No
    // arithmetic makes one, and the unit refuses it as an invalid operand: it is not a number.
    form.exponent = DecimalForm::kNan;
    return form;
  }

  int n = EstimateDecimalExponent(bits.Exponent());
  Digits digits = IsWholeBelowTenTo18(bits)
                      ? DigitsOfWhole(bits, precision, n)
                      : CutToPrecision(EighteenDigits(signBit ? -v : v, n), precision, n);
  DropTrailingZeros(digits);
  WriteDigits(digits, form.digits);

  form.exponent = static_cast<std::int16_t>(n);
  form.negative = signBit;
  form.digitCount = static_cast<std::uint8_t>(digits.count);
  return form;
}

char* FormatGeneralTo(char* out, Extended v, int precision) {
  precision = std::clamp(precision, 2, 18);
  // Only a normal value: an unnormal (the integer bit clear) is not a number.
  if (const ExtendedBits bits = Decompose(v);
      (bits.significand & ExtendedBits::kIntegerBit) != 0 && IsWholeBelowTenTo18(bits)) {
    const std::uint64_t m = WholeOf(bits);
    if (m < kTenToThe[precision]) return WriteWhole(out, bits.Negative(), m);
  }
  const DecimalForm r = ToDecimalForm(v, precision);
  if (r.exponent == DecimalForm::kInfinity) return std::copy_n("INF", 3, out);
  if (r.exponent == DecimalForm::kNan) return std::copy_n("NAN", 3, out);

  if (r.negative) *out++ = '-';
  const std::string_view digits = r.Digits();
  const int n = r.exponent;
  const char point = LocaleDecimalPoint();

  if (n >= -3 && n <= precision) return WritePlain(out, digits, n, point);

  *out++ = digits[0];
  if (digits.size() > 1) {
    *out++ = point;
    out = std::copy(digits.begin() + 1, digits.end(), out);
  }
  *out++ = 'E';
  int exponent = n - 1;
  if (exponent < 0) {
    *out++ = '-';
    exponent = -exponent;
  }
  char reversed[5];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent != 0);
  return std::reverse_copy(reversed, reversed + length, out);
}

char* FormatWholePartTo(char* out, Extended v, int precision) {
  precision = std::clamp(precision, 2, 18);
  const ExtendedBits bits = Decompose(v);
  if (const int e = bits.Exponent(); e < 63) {
    const std::uint64_t m = e < 0 ? 0 : WholeOf(bits);
    if (m < kTenToThe[precision]) return WriteWhole(out, bits.Negative() && m != 0, m);
  }
  return FormatGeneralTo(out, WholePart(v), precision);
}

std::string FormatPlain(Extended v, int precision, char point) {
  const DecimalForm r = ToDecimalForm(v, std::clamp(precision, 2, 18));
  std::string text = r.negative ? "-" : "";
  WritePlain(std::back_inserter(text), r.Digits(), r.exponent, point);
  return text;
}

std::string FormatGeneral(Extended v, int precision) {
  char text[kMaxFormatLength];
  return std::string(text, FormatGeneralTo(text, v, precision));
}

}  // namespace orvalgrid
