// The primitives of the extended type: their rounding, their special values and the fault flags.
#include "numtext/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace orvalgrid {
namespace {

// Keeps the compiler from folding an operation whose flags the test reads.
Extended Opaque(Extended v) {
  volatile Extended copy = v;
  return copy;
}

bool SignBit(Extended v) { return (Decompose(v).signExponent & 0x8000) != 0; }

TEST(Extended, ConstantsAreTheNearestExtendedValues) {
  // pi = 0xC90FDAA2'2168C234'C4C6... : the bits past 64 start with 1, so nearest rounds up.
  EXPECT_EQ(Decompose(Pi()).significand, 0xC90FDAA22168C235u);
  EXPECT_EQ(Pi(), FromDecimal("3.14159265358979323846264338327950288"));
  EXPECT_EQ(FromDecimal("57.2957"), 57.2957L);
  EXPECT_EQ(FromInt(1) / FromDecimal("57.2957"), 1.0L / 57.2957L);
  EXPECT_EQ(FromInt(-123456789012345678), -123456789012345678.0L);
  EXPECT_EQ(WholeToUint64(FromInt(999999999999999999)), 999999999999999999u);
  EXPECT_EQ(WholeToUint64(FromInt(1)), 1u);
  EXPECT_EQ(WholeToUint64(FromInt(0)), 0u);
}

TEST(Extended, WholeAndFractionPartsTruncateAndKeepTheSign) {
  struct Row {
    Extended v, whole, fraction;
  };
  const Row rows[] = {
      {2.999L, 2, 2.999L - 2}, {-2.999L, -2, -2.999L + 2}, {2.75L, 2, 0.75L},
      {-2.75L, -2, -0.75L},    {-0.5L, -0.0L, -0.5L},      {3, 3, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(WholePart(row.v), row.whole) << row.v;
    EXPECT_EQ(SignBit(WholePart(row.v)), SignBit(row.whole)) << row.v;
    EXPECT_EQ(FractionPart(row.v), row.fraction) << row.v;
  }
  EXPECT_FALSE(SignBit(FractionPart(-3.0L))) << "a whole number's fraction is +0";
}

TEST(Extended, WholePartLeavesRoundingToNearestInForce) {
  ResetFpu();
  EXPECT_EQ(WholePart(Opaque(2.5L)), 2);
  EXPECT_EQ(RoundToInteger(Opaque(2.5L)), 2) << "ties to even";
  EXPECT_EQ(RoundToInteger(Opaque(3.5L)), 4) << "ties to even";
  EXPECT_EQ(RoundToInteger(Opaque(-2.7L)), -3);
  EXPECT_EQ(Opaque(1.0L) + Opaque(0x1.8p-64L), 1.0L + 0x1p-63L) << "rounds up past the tie";
}

TEST(Extended, SquareRootIsCorrectlyRounded) {
  EXPECT_EQ(Sqrt(FromInt(2)), FromDecimal("1.41421356237309504880168872420969808"));
  EXPECT_EQ(Sqrt(FromInt(144)), 12);
}

TEST(Extended, TrigonometryOnTheUnit) {
  EXPECT_EQ(Sin(FromInt(0)), 0);
  EXPECT_EQ(Cos(FromInt(0)), 1);
  EXPECT_NEAR(static_cast<double>(Sin(FromDecimal("0.5"))), std::sin(0.5), 1e-16);
  EXPECT_NEAR(static_cast<double>(Cos(FromDecimal("0.5"))), std::cos(0.5), 1e-16);
  EXPECT_EQ(ArcTan(FromInt(1)) * 4, Pi());
  EXPECT_EQ(ArcTan(FromInt(0)), 0);
  EXPECT_TRUE(SignBit(ArcTan(-0.0L)));
}

TEST(Extended, AnglesOfTwoToThe63OrMoreHaveSineAndCosineZero) {
  for (const Extended angle : {0x1p63L, -0x1p63L, FromDecimal("1e19"), 0x1p100L}) {
    EXPECT_EQ(Sin(angle), 0) << angle;
    EXPECT_EQ(Cos(angle), 0) << angle;
    EXPECT_EQ(SinCos(angle).sin, 0) << angle;
    EXPECT_EQ(SinCos(angle).cos, 0) << angle;
  }
  EXPECT_NE(Sin(0x1p62L), 0);
}

// The pass takes sine and cosine of one angle together; they must be the very values Sin and Cos
// give, also where the unit's reduction is hardest, next to multiples of pi / 2.
TEST(Extended, SinCosIsSinAndCosBitForBit) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> angle(-8, 8);
  std::uniform_int_distribution<int> quarter(-40, 40), offset(-1000, 1000);
  for (int i = 0; i < 1000000; ++i) {
    const Extended x =
        i % 2 ? Extended{angle(random)} : quarter(random) * (Pi() / 2) + offset(random) * 0x1p-64L;
    const SineCosine both = SinCos(x);
    const ExtendedBits s = Decompose(both.sin), c = Decompose(both.cos);
    const ExtendedBits s1 = Decompose(Sin(x)), c1 = Decompose(Cos(x));
    ASSERT_TRUE(s.significand == s1.significand && s.signExponent == s1.signExponent) << x;
    ASSERT_TRUE(c.significand == c1.significand && c.signExponent == c1.signExponent) << x;
  }
}

TEST(Extended, FaultFlagsRecordInvalidZeroDivideAndOverflowOnly) {
  struct Row {
    const char* what;
    Extended (*operation)();
    std::uint16_t faults;
  };
  const Row rows[] = {
      {"sqrt(-1)", [] { return Sqrt(Opaque(-1)); }, kFaultInvalidOperation},
      {"0/0", [] { return Opaque(0) / Opaque(0); }, kFaultInvalidOperation},
      {"inf-inf", [] { return Opaque(INFINITY) - Opaque(INFINITY); }, kFaultInvalidOperation},
      {"sin(inf)", [] { return Sin(Opaque(INFINITY)); }, kFaultInvalidOperation},
      {"1/0", [] { return Opaque(1) / Opaque(0); }, kFaultZeroDivide},
      {"max*2", [] { return Opaque(LDBL_MAX) * Opaque(2); }, kFaultOverflow},
      {"underflow", [] { return Opaque(LDBL_MIN) * Opaque(LDBL_MIN); }, 0},
      {"denormal", [] { return Opaque(LDBL_TRUE_MIN) * Opaque(3); }, 0},
      {"inexact", [] { return Opaque(1) / Opaque(3); }, 0},
  };
  for (const Row& row : rows) {
    ResetFpu();
    const Extended result = row.operation();
    EXPECT_EQ(PendingFaults(), row.faults) << row.what << " gave " << result;
    ResetFpu();
    EXPECT_EQ(PendingFaults(), 0) << "reset clears the flags";
  }
}

}  // namespace
}  // namespace orvalgrid
