// The primitives of the extended type: their rounding, their special values and the fault flags.
#include "extended/extended.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/extended_testing.h"

namespace orvalgrid {
namespace {

// Pins the extended type to exact results, mostly by comparing the Show texts, which carry sign,
// exponent and significand and so tell -0 from +0 where == cannot. D turns decimal text into a
// value, while WithBits and WithExponent build one from its parts. Opaque hides operands from the
// compiler, so that the processor state at run time decides rounding and flags. Tests that depend
// on that state call ResetFpu first.
Extended D(const char* text) { return FromDecimal(text); }

TEST(Extended, ConstantsAreTheNearestExtendedValues) {
  // pi = 0xC90FDAA2'2168C234'C4C6... : the bits past 64 start with 1, so nearest rounds up.
  EXPECT_EQ(Decompose(Pi()).significand, 0xC90FDAA22168C235u);
  // The text has 36 digits, far more than 64 bits can hold, so parsing it has to round to the same
  // neighbour as Pi().
  EXPECT_EQ(Pi(), FromDecimal("3.14159265358979323846264338327950288"));
  // 57.2957 and the reciprocal of that, each rounded once, worked out in exact arithmetic.
  EXPECT_EQ(Show(D("57.2957")), Show(WithBits(0x4004, 0xE52ECBFB15B573EB)));
  // 0x3FF9 is 6 below the exponent bias 0x3FFF, which puts the value between 2^-6 and 2^-5: 1 /
  // 57.2957 is about 0.01745.
  EXPECT_EQ(Show(FromInt(1) / D("57.2957")), Show(WithBits(0x3FF9, 0x8EFA4213813BFAFD)));
  EXPECT_EQ(Show(FromInt(-123456789012345678)), Show(D("-123456789012345678")));
  // -2^63 has no positive counterpart in 64 bits. The sign bit 0x8000 and the exponent 0x3FFF + 63
  // = 0x403E together give 0xC03E.
  EXPECT_EQ(Show(FromInt(INT64_MIN)), Show(WithBits(0xC03E, 0x8000000000000000)));
  // 18 nines take 60 bits, so they pass through the 64-bit significand exactly; a double would
  // round them.
  EXPECT_EQ(WholeToUint64(FromInt(999999999999999999)), 999999999999999999u);
  EXPECT_EQ(WholeToUint64(FromInt(1)), 1u);
  EXPECT_EQ(WholeToUint64(FromInt(0)), 0u);
}

TEST(Extended, WholeAndFractionPartsTruncateAndKeepTheSign) {
  struct Row {
    Extended v, whole, fraction;
  };
  // 2.999 is not exact in binary, so its expected fraction is the rounded value minus 2, not
  // D("0.999"), which is rounded on its own. 2.75 and 0.75 are exact.
  const Extended two = FromInt(2);
  const Row rows[] = {
      {D("2.999"), two, D("2.999") - two}, {D("-2.999"), -two, D("-2.999") + two},
      {D("2.75"), two, D("0.75")},         {D("-2.75"), -two, D("-0.75")},
      {D("-0.5"), -FromInt(0), D("-0.5")}, {FromInt(3), FromInt(3), FromInt(0)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Show(WholePart(row.v)), Show(row.whole)) << Show(row.v);
    EXPECT_EQ(Show(FractionPart(row.v)), Show(row.fraction)) << Show(row.v);
  }
  // Unlike the whole part of -0.5, which is -0 in the rows above.
  EXPECT_FALSE(SignBit(FractionPart(FromInt(-3)))) << "a whole number's fraction is +0";
}

TEST(Extended, WholePartLeavesRoundingToNearestInForce) {
  // The order matters: WholePart truncates first, and the lines after it fail if truncation stays
  // in force. 3.5 would then give 3, -2.7 would give -2 and the last sum would give 1.
  ResetFpu();
  EXPECT_EQ(WholePart(Opaque(D("2.5"))), FromInt(2));
  EXPECT_EQ(RoundToInteger(Opaque(D("2.5"))), FromInt(2)) << "ties to even";
  EXPECT_EQ(RoundToInteger(Opaque(D("3.5"))), FromInt(4)) << "ties to even";
  EXPECT_EQ(RoundToInteger(Opaque(D("-2.7"))), FromInt(-3));
  // 1 + 1.5 ulp/2 lies past the tie between 1 and 1 + 2^-63.
  EXPECT_EQ(Show(Opaque(FromInt(1)) + Opaque(WithExponent(-64, 0xC000000000000000))),
            Show(WithExponent(0, 0x8000000000000001)))
      << "rounds up past the tie";
}

TEST(Extended, SquareRootIsCorrectlyRounded) {
  EXPECT_EQ(Sqrt(FromInt(2)), FromDecimal("1.41421356237309504880168872420969808"));
  EXPECT_EQ(Sqrt(FromInt(144)), FromInt(12));
}

TEST(Extended, Trigonometry) {
  EXPECT_EQ(Sin(FromInt(0)), FromInt(0));
  EXPECT_EQ(Cos(FromInt(0)), FromInt(1));
  // Doubles near sin(0.5) = 0.479 are 5.6e-17 apart, so one step of difference passes; near
  // cos(0.5) = 0.878 they are 1.1e-16 apart, so the two must be equal.
  EXPECT_NEAR(ToDouble(Sin(D("0.5"))), std::sin(0.5), 1e-16);
  EXPECT_NEAR(ToDouble(Cos(D("0.5"))), std::cos(0.5), 1e-16);
  // The unit's arctangent is within one unit in the last place, not always correctly rounded:
  // pi / 4 may come out either neighbour of it, on one processor or another.
  const Extended ulpOfPi = WithExponent(-62, ExtendedBits::kIntegerBit);
  // Multiplying by 4 is exact, so one unit in the last place of pi / 4, 2^-64, becomes 2^-62, the
  // unit of pi.
  const Extended error = ArcTan(FromInt(1)) * FromInt(4) - Pi();
  EXPECT_TRUE(error <= ulpOfPi && -error <= ulpOfPi) << Show(error);
  EXPECT_EQ(ArcTan(FromInt(0)), FromInt(0));
  EXPECT_TRUE(SignBit(ArcTan(-FromInt(0))));
}

TEST(Extended, AnglesOfTwoToThe63OrMoreHaveSineAndCosineZero) {
  const Extended twoTo63 = WithExponent(63, 0x8000000000000000);
  const Extended zero = FromInt(0);
  for (const Extended angle : {twoTo63, -twoTo63, D("1e19"), WithExponent(100, 1ull << 63)}) {
    EXPECT_EQ(Sin(angle), zero) << Show(angle);
    EXPECT_EQ(Cos(angle), zero) << Show(angle);
  }
  // 2^62 is still below the limit, so a true sine is due, and that is never zero for a whole
  // number of radians other than 0.
  EXPECT_NE(Sin(WithExponent(62, 0x8000000000000000)), zero);
}

TEST(Extended, FaultFlagsRecordInvalidZeroDivideAndOverflowOnly) {
  struct Row {
    const char* what;
    // A function rather than a value, so that the operation runs after the loop's ResetFpu and not
    // while the table is built.
    Extended (*operation)();
    std::uint16_t faults;
  };
  const Row rows[] = {
      {"sqrt(-1)", [] { return Sqrt(Opaque(FromInt(-1))); }, kFaultInvalidOperation},
      {"0/0", [] { return Opaque(FromInt(0)) / Opaque(FromInt(0)); }, kFaultInvalidOperation},
      {"inf-inf", [] { return Opaque(Infinity()) - Opaque(Infinity()); }, kFaultInvalidOperation},
      {"sin(inf)", [] { return Sin(Opaque(Infinity())); }, kFaultInvalidOperation},
      {"1/0", [] { return Opaque(FromInt(1)) / Opaque(FromInt(0)); }, kFaultZeroDivide},
      {"max*2", [] { return Opaque(LargestFinite()) * Opaque(FromInt(2)); }, kFaultOverflow},
      {"underflow", [] { return Opaque(SmallestNormal()) * Opaque(SmallestNormal()); }, 0},
      {"denormal", [] { return Opaque(SmallestDenormal()) * Opaque(FromInt(3)); }, 0},
      {"inexact", [] { return Opaque(FromInt(1)) / Opaque(FromInt(3)); }, 0},
  };
  for (const Row& row : rows) {
    ResetFpu();
    const Extended result = row.operation();
    // Equality also rules out extra flags: 1/0 must not report an invalid operation as well, and
    // the last three rows must report nothing.
    EXPECT_EQ(PendingFaults(), row.faults) << row.what << " gave " << Show(result);
    ResetFpu();
    EXPECT_EQ(PendingFaults(), 0) << "reset clears the flags";
  }
}

}  // namespace
}  // namespace orvalgrid
