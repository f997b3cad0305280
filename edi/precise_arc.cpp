/*
 * Computes the great-circle angle between two positions in high precision and truncates its length
 * to whole kilometres. The build picks one of two number types, and each branch supplies the same
 * names (Precise, Sin, Cos, Sqrt, ArcTan2, PrecisePi, Floor), so the formula below is written
 * once. A function added for the formula has to be added to both branches.
 */
#include "edi/precise_arc.h"

#include "edi/contest_distance.h"

#if ORVALGRID_EXTENDED_MPFR
#include <mpfr.h>
#else
// libquadmath's, declared here: its header is GCC's own, which Clang does not find.
extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 sqrtq(__float128);
__float128 atan2q(__float128, __float128);
}
#endif

namespace orvalgrid {
namespace {

#if ORVALGRID_EXTENDED_MPFR

// An MPFR number of 256 bits with the operations the formula takes, each rounded to nearest.
class Precise {
 public:
  Precise() { mpfr_init2(v_, 256); }
  explicit Precise(long n) : Precise() { mpfr_set_si(v_, n, MPFR_RNDN); }
  // An mpfr_t points to memory of its own: a memberwise copy would share it, and both destructors
  // would clear it.
  Precise(const Precise& other) : Precise() { mpfr_set(v_, other.v_, MPFR_RNDN); }
  Precise& operator=(const Precise&) = delete;
  ~Precise() { mpfr_clear(v_); }

  using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  static Precise Of(Unary operation, const Precise& a) {
    Precise r;
    operation(r.v_, a.v_, MPFR_RNDN);
    return r;
  }
  static Precise Of(Binary operation, const Precise& a, const Precise& b) {
    Precise r;
    operation(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }
  static Precise Pi() {
    Precise r;
    mpfr_const_pi(r.v_, MPFR_RNDN);
    return r;
  }
  // Rounds down in the conversion itself: 138.99 gives 138, where rounding to nearest would give
  // 139.
  long Floor() const { return mpfr_get_si(v_, MPFR_RNDD); }

 private:
  mpfr_t v_;
};

Precise operator+(const Precise& a, const Precise& b) { return Precise::Of(mpfr_add, a, b); }
Precise operator-(const Precise& a, const Precise& b) { return Precise::Of(mpfr_sub, a, b); }
Precise operator*(const Precise& a, const Precise& b) { return Precise::Of(mpfr_mul, a, b); }
Precise operator/(const Precise& a, const Precise& b) { return Precise::Of(mpfr_div, a, b); }
Precise Sin(const Precise& a) { return Precise::Of(mpfr_sin, a); }
Precise Cos(const Precise& a) { return Precise::Of(mpfr_cos, a); }
Precise Sqrt(const Precise& a) { return Precise::Of(mpfr_sqrt, a); }
Precise ArcTan2(const Precise& y, const Precise& x) { return Precise::Of(mpfr_atan2, y, x); }
Precise PrecisePi() { return Precise::Pi(); }
long Floor(const Precise& a) { return a.Floor(); }

#else

using Precise = __float128;

Precise Sin(Precise a) { return sinq(a); }
Precise Cos(Precise a) { return cosq(a); }
Precise Sqrt(Precise a) { return sqrtq(a); }
Precise ArcTan2(Precise y, Precise x) { return atan2q(y, x); }
// The angle of the point (1, 1) is a quarter of pi.
Precise PrecisePi() { return 4 * atan2q(1, 1); }
long Floor(Precise a) { return static_cast<long>(a); }  // toward zero: a is not negative

#endif

// Cell centres and their differences are fractions of whole numbers far below 2^31.
Precise Radians(const ExactDegrees& degrees) {
  // Whole numbers convert exactly, so rounding enters only with pi and the operations: 5/4 degrees
  // becomes 5 * pi / 720.
  return Precise(static_cast<long>(degrees.numerator)) * PrecisePi() /
         (Precise(static_cast<long>(degrees.denominator)) * Precise(180));
}

}  // namespace

// ContestKilometres must settle the meridian cases before this: a distance of exactly 139 km could
// come out a hair below and truncate to 138.
int PreciseWholeKilometres(const GridCentre& a, const GridCentre& b) {
  const Precise lat1 = Radians(a.latitude), lat2 = Radians(b.latitude);
  const Precise d = Radians(LongitudeDifference(a.longitude, b.longitude));
  const Precise sin1 = Sin(lat1), cos1 = Cos(lat1), sin2 = Sin(lat2), cos2 = Cos(lat2);
  const Precise cosD = Cos(d);
  // The root of x * x + y * y is the sine of the arc and z its cosine. Latitudes 0 and 0 with
  // longitudes 90 degrees apart give x = 0, y = 1, z = 0, an arc of 90 degrees. The sign of d does
  // not matter, as y is squared.
  const Precise x = cos1 * sin2 - sin1 * cos2 * cosD;
  const Precise y = cos2 * Sin(d);
  const Precise z = sin1 * sin2 + cos1 * cos2 * cosD;
  // The first argument is a root, so the angle lies from 0 to pi and is not negative, which the
  // binary128 Floor relies on. The factor stays 1112 / 10 because 111.2 has no exact binary form.
  const Precise km = ArcTan2(Sqrt(x * x + y * y), z) * Precise(180) / PrecisePi() *
                     Precise(kTenthKmPerDegree) / Precise(10);
  return static_cast<int>(Floor(km));
}

}  // namespace orvalgrid
