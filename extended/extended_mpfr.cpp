#include <gmp.h>
#include <locale.h>
#include <mpfr.h>

#include <bit>

#include "extended/extended.h"

namespace orvalgrid {
namespace {

constexpr mpfr_prec_t kPrecision = 64;

// MPFR writes a value as 0.1xxx times 2^e. The largest finite extended value lies just below
// 2^16384; the smallest denormal, 2^-16445, is 0.1 times 2^-16444.
constexpr mpfr_exp_t kMaxExponent = 16384;
constexpr mpfr_exp_t kMinExponent = -16444;

// MPFR's exponent of a normal value is its exponent field less this; denormals sit below
// kMinNormalExponent, with the field's value of 1.
constexpr int kExponentOffset = ExtendedBits::kExponentBias - 1;
constexpr mpfr_exp_t kMinNormalExponent = 1 - kExponentOffset;

// The unit's default NaN: negative, the largest exponent field, the integer bit and the top
// fraction bit.
constexpr ExtendedBits kDefaultNan = ExtendedBits::Of(
    true, ExtendedBits::kExponentField, ExtendedBits::kIntegerBit | ExtendedBits::kIntegerBit >> 1);

constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
static_assert(kLimbs * GMP_NUMB_BITS == kPrecision && GMP_NAIL_BITS == 0,
              "a 64-bit significand fills whole limbs");

// MPFR's exponent range and its caches (of pi, for the reduction of angles) are per thread: the
// range is set before a thread's first operation, and the caches are freed when it ends, as the
// batch tool's worker threads do by the hundred.
class ThreadSetup {
 public:
  ThreadSetup() {
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
  }
  ~ThreadSetup() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
  ThreadSetup(const ThreadSetup&) = delete;
  ThreadSetup& operator=(const ThreadSetup&) = delete;
};

void SetUpThread() { thread_local const ThreadSetup setup; }

bool IsNan(Extended v) { return Decompose(v).IsNaN(); }

// A 64-bit MPFR number whose significand lives in the object: nothing is allocated.
class Number {
 public:
  Number() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_); }
  explicit Number(Extended v) { Load(v); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;

  mpfr_ptr get() { return value_; }

  // Rounds the result of an operation, already rounded to 64 bits in the exponent range with
  // the given ternary value, once more to the precision a denormal has.
  Extended Rounded(int ternary) {
    mpfr_subnormalize(value_, ternary, MPFR_RNDN);
    return ToExtended();
  }

 private:
  void Load(Extended v) {
    const ExtendedBits bits = Decompose(v);
    const int field = bits.BiasedExponent();
    const int sign = bits.Negative() ? -1 : 1;
    if (field == ExtendedBits::kExponentField) {
      const int kind = bits.IsInfinity() ? MPFR_INF_KIND : MPFR_NAN_KIND;
      mpfr_custom_init_set(value_, sign * kind, 0, kPrecision, limbs_);
    } else if (bits.significand == 0) {
      mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, kPrecision, limbs_);
    } else {
      // A denormal's field of 0 scales as 1; normalising moves the leading one to the top.
      const int shift = std::countl_zero(bits.significand);
      StoreSignificand(bits.significand << shift);
      const mpfr_exp_t exponent = (field == 0 ? 1 : field) - kExponentOffset - shift;
      mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent, kPrecision, limbs_);
    }
  }

  void StoreSignificand(std::uint64_t significand) {
    for (int i = 0; i < kLimbs; ++i) {
      limbs_[i] = static_cast<mp_limb_t>(significand >> (GMP_NUMB_BITS * i));
    }
  }

  std::uint64_t LoadSignificand() const {
    std::uint64_t significand = 0;
    for (int i = 0; i < kLimbs; ++i) {
      significand |= static_cast<std::uint64_t>(limbs_[i]) << (GMP_NUMB_BITS * i);
    }
    return significand;
  }

  Extended ToExtended() const {
    if (mpfr_nan_p(value_)) return Compose(kDefaultNan);
    const bool negative = mpfr_signbit(value_) != 0;
    if (mpfr_inf_p(value_)) {
      return Compose(
          ExtendedBits::Of(negative, ExtendedBits::kExponentField, ExtendedBits::kIntegerBit));
    }
    if (mpfr_zero_p(value_)) return Compose(ExtendedBits::Of(negative, 0, 0));
    const mpfr_exp_t exponent = mpfr_get_exp(value_);
    const std::uint64_t significand = LoadSignificand();
    if (exponent < kMinNormalExponent) {
      return Compose(ExtendedBits::Of(negative, 0, significand >> (kMinNormalExponent - exponent)));
    }
    return Compose(
        ExtendedBits::Of(negative, static_cast<int>(exponent + kExponentOffset), significand));
  }

  mp_limb_t limbs_[kLimbs];
  mpfr_t value_;
};

using BinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using UnaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Extended Apply(BinaryOperation operation, Extended a, Extended b) {
  if (IsNan(a)) return a;
  if (IsNan(b)) return b;
  SetUpThread();
  Number x(a), y(b), result;
  return result.Rounded(operation(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Extended Apply(UnaryOperation operation, Extended a) {
  if (IsNan(a)) return a;
  SetUpThread();
  Number x(a), result;
  return result.Rounded(operation(result.get(), x.get(), MPFR_RNDN));
}

// The unit reduces an angle only below 2^63; beyond, sine and cosine count as 0.
bool IsOutOfTrigRange(Extended x) {
  const ExtendedBits bits = Decompose(x);
  return bits.Exponent() >= 63 && bits.BiasedExponent() != ExtendedBits::kExponentField;
}

// Comparison of two numbers neither of which is a NaN.
int Compare(Extended a, Extended b) {
  Number x(a), y(b);
  return mpfr_cmp(x.get(), y.get());
}

// An ordered comparison with a NaN is an invalid operation.
bool Unordered(Extended a, Extended b) {
  if (!IsNan(a) && !IsNan(b)) return false;
  mpfr_set_nanflag();
  return true;
}

}  // namespace

Extended operator+(Extended a, Extended b) { return Apply(&mpfr_add, a, b); }
Extended operator-(Extended a, Extended b) { return Apply(&mpfr_sub, a, b); }
Extended operator*(Extended a, Extended b) { return Apply(&mpfr_mul, a, b); }
Extended operator/(Extended a, Extended b) { return Apply(&mpfr_div, a, b); }

bool operator==(Extended a, Extended b) { return !IsNan(a) && !IsNan(b) && Compare(a, b) == 0; }
bool operator<(Extended a, Extended b) { return !Unordered(a, b) && Compare(a, b) < 0; }
bool operator<=(Extended a, Extended b) { return !Unordered(a, b) && Compare(a, b) <= 0; }

void ResetFpu() {
  SetUpThread();
  mpfr_clear_flags();
}

std::uint16_t PendingFaults() {
  return (mpfr_nanflag_p() ? kFaultInvalidOperation : 0) |
         (mpfr_divby0_p() ? kFaultZeroDivide : 0) | (mpfr_overflow_p() ? kFaultOverflow : 0);
}

Extended FromDecimal(const char* text) {
  // MPFR reads the decimal point of the thread's locale; constants are always written with ".".
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const locale_t previous = uselocale(cLocale);
  SetUpThread();
  Number result;
  const int ternary = mpfr_strtofr(result.get(), text, nullptr, 10, MPFR_RNDN);
  uselocale(previous);
  return result.Rounded(ternary);
}

Extended Pi() {
  SetUpThread();
  Number result;
  return result.Rounded(mpfr_const_pi(result.get(), MPFR_RNDN));
}

Extended Sqrt(Extended x) { return Apply(&mpfr_sqrt, x); }

Extended Sin(Extended x) { return IsOutOfTrigRange(x) ? Extended() : Apply(&mpfr_sin, x); }

Extended Cos(Extended x) { return IsOutOfTrigRange(x) ? Extended() : Apply(&mpfr_cos, x); }

Extended ArcTan(Extended x) { return Apply(&mpfr_atan, x); }

Extended RoundToInteger(Extended x) { return Apply(&mpfr_rint, x); }

}  // namespace orvalgrid
