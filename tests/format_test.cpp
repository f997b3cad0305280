// The number-to-text conversion: digit records, layouts, carries and special values.
#include "numtext/format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/extended_testing.h"

namespace orvalgrid {
namespace {

Extended D(const char* text) { return FromDecimal(text); }

struct FormatCase {
  Extended value;
  int precision;
  const char* text;
};

TEST(FormatGeneral, LaysOutTheRoundedDigits) {
  const FormatCase cases[] = {
      {FromInt(0), 15, "0"},
      {-FromInt(0), 15, "0"},
      {SmallestDenormal(), 15, "0"},
      {WithBits(ExtendedBits::kSignBit, 12345), 15, "0"},
      {FromInt(52), 15, "52"},
      {FromInt(-30), 15, "-30"},
      {FromDecimal("1234.5678"), 7, "1234.568"},
      {FromInt(12345678), 7, "1.234568E7"},
      {D("123456.75"), 7, "123456.8"},
      {FromDecimal("0.00001234"), 7, "1.234E-5"},
      {FromDecimal("0.0001"), 7, "0.0001"},
      {FromDecimal("0.00001"), 15, "1E-5"},
      {FromDecimal("359.99"), 4, "360"},
      {FromInt(1000), 4, "1000"},
      {FromInt(10000), 4, "1E4"},
      {D("9999.5"), 4, "1E4"},
      {FromDecimal("0.000099995"), 4, "0.0001"},
      {D("12.125"), 4, "12.13"},
      {FromDecimal("100.35"), 4, "100.4"},  // a hair below the tie in binary, a tie in 18 digits
      {D("0.125"), 2, "0.13"},
      {D("0.125"), 1, "0.13"},    // precision 1 counts as 2
      {D("0.125"), 40, "0.125"},  // and above 18 as 18
      {FromInt(100000000000000), 15, "100000000000000"},
      {FromInt(-1), 15, "-1"},
      {FromInt(99), 2, "99"},
      {FromInt(100), 2, "1E2"},
      {FromInt(999999999999999999), 18, "999999999999999999"},
      {FromInt(1000000000000000), 15, "1E15"},
      {FromDecimal("-1.5E-300"), 15, "-1.5E-300"},
      {LargestFinite(), 15, "1.18973149535723E4932"},
      {SmallestNormal(), 15, "3.36210314311209E-4932"},
      // 18 digits: ...7231765 / 10 is a tie, and the whole number rounds to even.
      {-LargestFinite(), 18, "-1.18973149535723176E4932"},
      {FromDecimal("0.1"), 18, "0.1"},
      {FromDecimal("0.001234"), 4, "0.001234"},
      {D("999999.5"), 7, "999999.5"},
      {D("9999999.5"), 7, "1E7"},
      {FromDecimal("0.00099999"), 4, "0.001"},
      {FromDecimal("1022.59237"), 7, "1022.592"},
      {FromDecimal("0.0000303895"), 4, "3.039E-5"},
      {FromDecimal("2.097464E-6"), 7, "2.097464E-6"},
      {Infinity(), 7, "INF"},
      {-Infinity(), 4, "INF"},
      {WithBits(ExtendedBits::kExponentField, 0xC000000000000000), 15, "NAN"},
      {WithBits(ExtendedBits::kSignBit | ExtendedBits::kExponentField, 0xC000000000000000), 15,
       "NAN"},
      // Infinity and NaN are told apart by the significand's top 16 bits: this NaN reads INF.
      {WithBits(ExtendedBits::kExponentField, 0x8000000000000001), 7, "INF"},
      // Found by fuzzing: an unnormal (integer bit clear, exponent not zero) scaled to NaN and
      // wrote past the digit buffer.
      {WithBits(0x3FAC, 0x000BACACACACB10A), 10, "NAN"},
      {WithBits(ExtendedBits::kExponentField, 0), 7, "NAN"},  // a pseudo-infinity
      // Found by fuzzing: an unnormal under a small exponent read as the whole number 0, "-0".
      {WithBits(ExtendedBits::kSignBit | (ExtendedBits::kExponentBias + 1), 0), 2, "NAN"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, c.precision), c.text)
        << Show(c.value) << " at precision " << c.precision;
  }
}

// The same rounded digits as FormatGeneral, never in scientific notation.
TEST(FormatPlain, WritesTheRoundedDigitsWithoutAnExponent) {
  const struct {
    const char* value;
    int precision;
    const char* text;
  } rows[] = {
      {"1.23E-8", 7, "0.0000000123"},
      {"1234567", 4, "1235000"},
      {"1022.592416", 7, "1022.592"},
      {"-0.5", 7, "-0.5"},
      {"0", 7, "0"},
      {"12345678901", 7, "12345680000"},
      {"0.000099999999", 7, "0.0001"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FormatPlain(FromDecimal(row.value), row.precision, '.'), row.text) << row.value;
  }
  EXPECT_EQ(FormatPlain(FromDecimal("1.5"), 7, ','), "1,5");
}

// Read off the bits, the whole part has the text the unit's own whole part would get: the sign
// of a negative fraction lost, the precision's limit kept, special values as they are.
TEST(FormatWholePartTo, WritesTheTextOfTheWholePart) {
  std::vector<Extended> values = {
      FromInt(0),
      -FromInt(0),
      D("-0.75"),
      D("52.99999"),
      D("-89.9"),
      SmallestDenormal(),
      D("999999999999999.5"),
      D("1E15"),
      D("1E30"),
      LargestFinite(),
      Infinity(),
      -Infinity(),
      WithBits(ExtendedBits::kExponentField, 0xC000000000000000),
      WithBits(0x3FAC, 0x000BACACACACB10A),
  };
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    const auto exponentField = static_cast<std::uint16_t>(16350 + random() % 80);
    values.push_back(WithBits(exponentField | (random() & ExtendedBits::kSignBit),
                              random() | ExtendedBits::kIntegerBit));
  }
  for (const Extended v : values) {
    for (const int precision : {2, 4, 15, 18}) {
      char whole[kMaxFormatLength], general[kMaxFormatLength];
      const std::string_view text(whole, FormatWholePartTo(whole, v, precision) - whole);
      const std::string_view expected(general,
                                      FormatGeneralTo(general, WholePart(v), precision) - general);
      ASSERT_EQ(text, expected) << Show(v) << " at precision " << precision;
    }
  }
}

TEST(ToDecimalForm, GivesDigitsAndExponentApart) {
  const DecimalForm pi = ToDecimalForm(Pi(), 18);
  EXPECT_EQ(pi.Digits(), "314159265358979324");
  EXPECT_EQ(pi.exponent, 1);
  EXPECT_FALSE(pi.negative);

  const DecimalForm carried = ToDecimalForm(D("-9999.5"), 4);
  EXPECT_EQ(carried.Digits(), "1");
  EXPECT_EQ(carried.exponent, 5);
  EXPECT_TRUE(carried.negative);

  const DecimalForm negativeZero = ToDecimalForm(-FromInt(0), 15);
  EXPECT_EQ(negativeZero.Digits(), "");
  EXPECT_EQ(negativeZero.exponent, 0);
  EXPECT_FALSE(negativeZero.negative);

  EXPECT_EQ(ToDecimalForm(-Infinity(), 7).exponent, DecimalForm::kInfinity);
  EXPECT_TRUE(ToDecimalForm(-Infinity(), 7).negative);
  const DecimalForm nan = ToDecimalForm(WithBits(0xFFFF, 0xC000000000000000), 7);
  EXPECT_EQ(nan.exponent, DecimalForm::kNan);
  EXPECT_FALSE(nan.negative);
}

TEST(ToDecimalForm, SmallestNormalsStillStartWithANonZeroDigit) {
  // Below 2^-680 the first guess of the exponent can be one too large.
  std::mt19937_64 random(680);
  for (int i = 0; i < 20000; ++i) {
    const auto exponentField = static_cast<std::uint16_t>(1 + random() % 15700);
    const Extended v = WithBits(exponentField, random() | 0x8000000000000000);
    const DecimalForm form = ToDecimalForm(v, 18);
    ASSERT_GT(form.digitCount, 0);
    ASSERT_NE(form.digits[0], '0') << Show(v);
  }
}

// 10^k rounded to a 64-bit significand, nearest with ties to even, from exact integer
// arithmetic: the reference for the scaling tables.
ExtendedBits ExactPowerOfTen(int k) {
  std::vector<std::uint32_t> n{1};  // little-endian 32-bit words
  for (int i = 0; i < k; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : n) {
      const std::uint64_t product = std::uint64_t{word} * 10 + carry;
      word = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry) n.push_back(static_cast<std::uint32_t>(carry));
  }
  const auto bit = [&](long i) { return i < 0 ? 0 : (n[i / 32] >> (i % 32)) & 1; };
  const long top = 32 * static_cast<long>(n.size()) - 1 - __builtin_clz(n.back());
  std::uint64_t significand = 0;
  for (long i = top; i > top - 64; --i) significand = (significand << 1) | bit(i);
  bool sticky = false;
  for (long i = top - 65; i >= 0 && !sticky; --i) sticky = bit(i);
  const bool half = bit(top - 64);
  long exponent = top;
  if (half && (sticky || (significand & 1))) {
    if (++significand == 0) {
      significand = 0x8000000000000000;
      ++exponent;
    }
  }
  return ExtendedBits::Of(false, static_cast<int>(exponent) + ExtendedBits::kExponentBias,
                          significand);
}

TEST(ScaleByPowerOfTen, TablesHoldTheNearestExtendedPowers) {
  std::vector<int> powers;
  for (int i = 0; i < 32; ++i) powers.push_back(i);
  for (int j = 1; j < 16; ++j) powers.push_back(32 * j);
  for (int j = 1; j < 10; ++j) powers.push_back(512 * j);
  for (const int k : powers) {
    const ExtendedBits expected = ExactPowerOfTen(k);
    const ExtendedBits actual = Decompose(ScaleByPowerOfTen(FromInt(1), k));
    EXPECT_EQ(actual.signExponent, expected.signExponent) << "10^" << k;
    EXPECT_EQ(actual.significand, expected.significand) << "10^" << k;
  }
}

TEST(ScaleByPowerOfTen, MultipliesThenDividesByTheSameFactors) {
  EXPECT_EQ(ScaleByPowerOfTen(FromInt(3), 2), FromInt(300));
  EXPECT_EQ(ScaleByPowerOfTen(FromInt(300), -2), FromInt(3));
  // 10^-552 = 1 / 10^8 / 10^32 / 10^512, each quotient rounded on its own.
  EXPECT_EQ(ScaleByPowerOfTen(FromInt(1), -552),
            FromInt(1) / FromDecimal("1e8") / FromDecimal("1e32") / FromDecimal("1e512"));
}

// Every finite value's text reads back within half a unit of its last digit (plus the 18-digit
// intermediate's own rounding).
TEST(FormatGeneral, TextReadsBackWithinHalfAUnitOfTheLastDigit) {
  std::mt19937_64 random(26);
  for (int i = 0; i < 200000; ++i) {
    const auto exponentField = static_cast<std::uint16_t>(400 + random() % 31900);
    const Extended v = WithBits(exponentField | (random() & ExtendedBits::kSignBit),
                                random() | ExtendedBits::kIntegerBit);
    const int precision = 2 + static_cast<int>(random() % 17);
    const std::string text = FormatGeneral(v, precision);
    ASSERT_LE(text.size(), static_cast<std::size_t>(kMaxFormatLength));
    const Extended back = D(text.c_str());
    const DecimalForm form = ToDecimalForm(v, precision);
    const std::string halfUnit = "5e" + std::to_string(form.exponent - precision - 1);
    const Extended magnitude = SignBit(v) ? -v : v;
    const Extended bound = D(halfUnit.c_str()) + magnitude * D("1e-17");
    const Extended error = back > v ? back - v : v - back;
    ASSERT_LE(error, bound) << text << " for " << Show(v) << " at " << precision;
  }
}

}  // namespace
}  // namespace orvalgrid
