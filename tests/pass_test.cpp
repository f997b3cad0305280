// The recalculation pass: from two locator texts to the six label texts, and its faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/distance.h"
#include "calc/pass_steps.h"
#include "calc/random_locator.h"
#include "extended/exceptions.h"
#include "tests/extended_testing.h"
#include "tests/faulting_pass.h"

namespace orvalgrid {
namespace {

// One table row: two locators, the six texts expected in label order, and a reason that goes into
// the failure message. An expected "" means the pass wrote an empty text, which is not the same as
// a label left without a value.
struct PairCase {
  const char* locator1;
  const char* locator2;
  std::array<const char*, kLabelCount> labels;
  const char* why;
};

// Starts from labels without values, so a label that has none afterwards was not written by this
// pass.
LabelTexts PassOf(std::string_view locator1, std::string_view locator2) {
  LabelTexts labels;
  Recalculate(locator1, locator2, labels);
  return labels;
}

void ExpectLabels(const LabelTexts& labels, const std::array<const char*, kLabelCount>& expected,
                  const std::string& context) {
  for (int i = 0; i < kLabelCount; ++i) {
    // The value is checked before it is read. A fatal assertion leaves only this helper, so the
    // caller's loop still goes on to its next row.
    ASSERT_TRUE(labels[i].has_value()) << context << " label " << i + 1;
    EXPECT_EQ(*labels[i], expected[i]) << context << " label " << i + 1;
  }
}

TEST(Recalculate, WritesPositionsDistanceAndBearing) {
  // The texts give the middle of the sub-square, with minutes cut toward zero: in JO92LA, L is 11
  // steps of 5' past A and half a step more, 57.5', shown as 57'. West and south put the sign on
  // both parts, or on the minutes alone when the degrees are 0, as in 0* -7'.
  const PairCase cases[] = {
      {"JO92LA",
       "KN23SW",
       {"52* 1'", "18* 57'", "43* 56'", "25* 32'", "1022.592 km", "148.9*"},
       ""},
      {"KN23SW",
       "JO92LA",
       {"43* 56'", "25* 32'", "52* 1'", "18* 57'", "1022.592 km", "333.8*"},
       "the same distance both ways"},
      {"JO92LA",
       "JO91LA",
       {"52* 1'", "18* 57'", "51* 1'", "18* 57'", "111.1776 km", "180*"},
       "one degree due south"},
      {"JO91LA",
       "JO92LA",
       {"51* 1'", "18* 57'", "52* 1'", "18* 57'", "111.1776 km", "0*"},
       "one degree due north"},
      {"JO92LA",
       "JO92MA",
       {"52* 1'", "18* 57'", "52* 1'", "19* 2'", "5.701094 km", "89.97*"},
       "one sub-square east: bearings count clockwise"},
      {"JO92LA",
       "FN31PR",
       {"52* 1'", "18* 57'", "41* 43'", "-72* -42'", "6587.229 km", "299.8*"},
       ""},
      {"JJ00AA",
       "NJ49XA",
       {"0* 1'", "0* 2'", "9* 1'", "89* 57'", "9996.465 km", "80.98*"},
       "just within a quarter circle"},
      {"JJ00AA",
       "NJ50AA",
       {"0* 1'", "0* 2'", "0* 1'", "90* 2'", "10005.99 km", "89.98*"},
       "just beyond a quarter circle, and farther than the row above"},
      {"JO92LA",
       "QF56OD",
       {"52* 1'", "18* 57'", "-33* -51'", "151* 12'", "15732.76 km", "81*"},
       "far side: half the circumference is pi * 6370 km"},
      {"AA00AA",
       "RR99XX",
       {"-89* -58'", "-179* -57'", "89* 58'", "179* 57'", "20007.32 km", "360*"},
       "pole to pole"},
      {"JO92LA",
       "JO92LA",
       {"52* 1'", "18* 57'", "52* 1'", "18* 57'", "0 km", "???"},
       "the same position is exactly 0 km"},
      {"RJ90XA",
       "AJ00AA",
       {"0* 1'", "179* 57'", "0* 1'", "-179* -57'", "9.273325 km", "90*"},
       "across the 180th meridian, as far as the same gap elsewhere"},
      {"JJ00XA",
       "JJ10AA",
       {"0* 1'", "1* 57'", "0* 1'", "2* 2'", "9.273325 km", "90*"},
       "the same gap away from the 180th meridian"},
      {"AO00AA",
       "RO90XA",
       {"50* 1'", "-179* -57'", "50* 1'", "179* 57'", "5.958191 km", "270*"},
       "just west across the 180th meridian"},
      {"PM95UQ",
       "CM87XS",
       {"35* 41'", "139* 42'", "37* 46'", "-122* -2'", "8296.298 km", "54.23*"},
       "longitudes more than 180 degrees apart: the course is north-east"},
      {"IO91WM",
       "RO91WM",
       {"51* 31'", "0* -7'", "51* 31'", "179* 52'", "8556.042 km", "360*"},
       "longitudes 180 degrees apart: over the pole, north"},
      {"JJ00AA",
       "JR09BX",
       {"0* 1'", "0* 2'", "89* 58'", "0* 7'", "10001.34 km", "3.039E-5*"},
       "a hair east of north"},
      {"JJ00BA",
       "JR09AX",
       {"0* 1'", "0* 7'", "89* 58'", "0* 2'", "10001.34 km", "360*"},
       "a hair west of north"},
  };
  for (const PairCase& c : cases) {
    ExpectLabels(PassOf(c.locator1, c.locator2), c.labels,
                 std::string(c.locator1) + "-" + c.locator2 + " " + c.why);
  }
}

TEST(Recalculate, TextsOtherThanSixCharactersChangeNothing) {
  for (const auto& [a, b] :
       {std::pair{"JO92L", "KN23SW"}, std::pair{"JO92LA", "KN23SWX"}, std::pair{"", ""}}) {
    // One text of the wrong length is enough: in the first pair KN23SW is a valid locator, yet its
    // labels stay without a value too.
    const LabelTexts labels = PassOf(a, b);
    for (const auto& text : labels) EXPECT_FALSE(text.has_value()) << a << "-" << b;
  }
}

// Every text is written from the record the pass returns: the labels from it here, the tool's
// long path from it elsewhere.
TEST(Recalculate, ReturnsWhatTheLabelsAreWrittenFrom) {
  LabelTexts labels;
  const Calculation both = Recalculate("JO92LA", "KN23SW", labels);
  EXPECT_EQ(both.valid, (std::array{true, true}));
  // Index 1 is the second locator. The comparisons with labels have to come before the later
  // passes, which write over the same texts.
  EXPECT_EQ(FormatDegreesMinutes(both.degrees[1].latitude), *labels[kLatitude2]);
  ASSERT_TRUE(both.distanceKm && both.course);
  EXPECT_EQ(DistanceText(*both.distanceKm, Unit::kKilometres), *labels[kDistance]);
  EXPECT_EQ(BearingText(*both.course), *labels[kBearing]);
  EXPECT_EQ(Recalculate("JO92LA", "JO91LA", labels).course->kind, Course::kSouth);

  // A space in a digit's place keeps the length at six, so the pass runs and marks only this
  // locator invalid. Distance and course need both locators and stay unset.
  const Calculation one = Recalculate("JO92LA", "KN2 SW", labels);
  EXPECT_EQ(one.valid, (std::array{true, false}));
  EXPECT_FALSE(one.distanceKm || one.course);
  // A wrong length in one text makes both flags false, even the one for JO92LA, which is valid in
  // the pass above.
  const Calculation none = Recalculate("JO92LA", "KN23S", labels);  // not six characters
  EXPECT_EQ(none.valid, (std::array{false, false}));
}

TEST(Recalculate, InvalidLocatorsEmptyTheirLabels) {
  // An invalid locator empties its own two labels and also distance and bearing, which need both
  // positions. The other locator's position is still written.
  const PairCase cases[] = {
      {"      ", "KN23SW", {"", "", "43* 56'", "25* 32'", "", ""}, "nothing typed yet"},
      {"JO92LA", "KN2 SW", {"52* 1'", "18* 57'", "", "", "", ""}, "half typed"},
      {"ZZ99ZZ", "jo92la", {"", "", "", "", "", ""}, "beyond the grid, and lower case"},
      {"JO92LY", "JO92LA", {"", "", "52* 1'", "18* 57'", "", ""}, "sub-square letters end at X"},
  };
  for (const PairCase& c : cases) {
    ExpectLabels(PassOf(c.locator1, c.locator2), c.labels, std::string(c.why));
  }
}

// A step whose arithmetic faults, standing in for a distance step that once could.
template <class Fault>
void FaultingStep(PassState&, std::string& text) {
  // The faults come from real arithmetic: 1 / 0, the square root of -1, and 1e4900 / 1e-100 =
  // 1e5000, beyond the largest extended value of about 1.19e4932, though both operands are within
  // range.
  const Extended zero = Opaque(FromInt(0));
  const Extended v = std::is_same_v<Fault, EZeroDivide> ? FromInt(1) / zero
                     : std::is_same_v<Fault, EOverflow>
                         ? FromDecimal("1e4900") / FromDecimal("1e-100")
                         : Sqrt(FromInt(-1) + zero);
  text = "written " + FormatGeneral(v, 7);
}

template <class Fault>
void ExpectFaultStopsThePassAt(Label faultingLabel) {
  // The faulting step goes into a copy, so the standard list stays as it was for other passes.
  std::vector<PassStep> steps(StandardPassSteps().begin(), StandardPassSteps().end());
  for (PassStep& step : steps) {
    if (step.label == faultingLabel) step.run = &FaultingStep<Fault>;
  }
  LabelTexts labels;
  EXPECT_THROW(RunPass(steps, "JO92LA", "KN23SW", labels), Fault);
  for (int i = 0; i < kLabelCount; ++i) {
    // Relies on label numbers following the order of the steps. With the fault at kDistance, index
    // 4, labels 0 to 3 keep the texts written before it, while 4 and 5 have no value.
    EXPECT_EQ(labels[i].has_value(), i < faultingLabel) << "label " << i + 1;
  }
  // The next pass starts on a reset unit and runs whole.
  ExpectLabels(PassOf("JO92LA", "KN23SW"),
               {"52* 1'", "18* 57'", "43* 56'", "25* 32'", "1022.592 km", "148.9*"},
               "after the fault");
}

TEST(RunPass, AFaultStopsThePassAtItsStep) {
  // The three faults are spread over the pass: with four labels already written, with none, and
  // with just the last one left to write.
  ExpectFaultStopsThePassAt<EInvalidOp>(kDistance);
  ExpectFaultStopsThePassAt<EZeroDivide>(kLatitude1);
  ExpectFaultStopsThePassAt<EOverflow>(kBearing);
}

TEST(RunPass, FaultsCarryTheirMessages) {
  const struct {
    void (*step)(PassState&, std::string&);
    const char* message;
  } rows[] = {
      {&FaultingStep<EInvalidOp>, "Invalid floating point operation"},
      {&FaultingStep<EZeroDivide>, "Floating point division by zero"},
      {&FaultingStep<EOverflow>, "Floating point overflow"},
  };
  for (const auto& row : rows) {
    // A pass of a single step: no standard step runs before the fault, so the message can come
    // only from that step.
    const PassStep steps[] = {{kLatitude1, row.step}};
    LabelTexts labels;
    try {
      RunPass(steps, "JO92LA", "KN23SW", labels);
      ADD_FAILURE() << "no fault for " << row.message;
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
  }
}

// An independent reference in double precision: haversine distance and the atan2 course, on the
// pass's own radians and turn, with pi * 6370 km as half the circumference. The bearing scales
// only the arctangent's part of the course by 57.2957 / (180 / pi), not the half turns added to
// it, and so does the reference.
struct Reference {
  double km;
  double bearing;
};

// Takes the pass's decoded positions and returns kilometres and a bearing of 0 to 360 degrees. The
// trigonometry is in double and by other formulas, so an error in the pass's own formulas is not
// repeated here.
Reference ReferenceFor(const GeoPosition& a, const GeoPosition& b) {
  const Extended r = RadiansPerDegree;
  const double lat1 = ToDouble(a.latitude * r);
  const double lat2 = ToDouble(b.latitude * r);
  // Longitudes exactly 180 degrees apart sit on the edge of the wrap: decide it in extended, as
  // the pass does, or the two would go different ways round.
  Extended wrapped = b.longitude * r - a.longitude * r;
  const Extended halfTurn = FromInt(180) * r, fullTurn = FromInt(360) * r;
  // Brings the difference into the half-open range from -180, excluded, to 180, included. From
  // 139* 42' to -122* -2' it is about -262 degrees and becomes about +98, so the course goes east.
  // Exactly -180 turns into +180, and +180 stays.
  if (wrapped > halfTurn) wrapped = wrapped - fullTurn;
  if (wrapped <= -halfTurn) wrapped = wrapped + fullTurn;
  const double d = ToDouble(wrapped);
  // The haversine form keeps its accuracy for short distances, where an arccosine of a value near
  // 1 would lose digits. For one degree along a meridian h is the squared sine of half a degree,
  // and the result is pi * 6370 / 180, about 111.18 km.
  const double h = std::pow(std::sin((lat2 - lat1) / 2), 2) +
                   std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(d / 2), 2);
  const double course =
      std::atan2(std::sin(d) * std::cos(lat2),
                 std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(d));
  // atan2 gives -180 to 180. Adding a full turn before fmod makes western courses positive: -26.2
  // becomes 333.8.
  const double degrees = std::fmod(course * 180 / std::numbers::pi + 360, 360);
  // Finds the half turn that the arctangent's part is measured from. For 333.8 that is 360, so
  // only the remaining -26.2 is scaled; for 148.9 it is 180 and the part is -31.1.
  const double halfTurns = degrees <= 90 ? 0 : degrees < 270 ? 180 : 360;
  const double scale = ToDouble(DegreesPerRadian) * std::numbers::pi / 180;
  return {6370 * 2 * std::asin(std::sqrt(h)), halfTurns + (degrees - halfTurns) * scale};
}

// Half a unit in the last digit of a shown number, plus a little for the reference's own error.
double Tolerance(const std::string& shown, int digits) {
  // strtod stops at the first character that is not part of the number, so " km" and "*" need no
  // removing.
  const double v = std::fabs(std::strtod(shown.c_str(), nullptr));
  // For 1022.592 with 7 digits the logarithm rounds down to 3, and 3 - 7 + 1 = -3 gives a unit of
  // 0.001. The digit count is passed in because the text may be shorter: 180* has 4 digits with
  // its last zero left out. Zero is kept away from log10.
  const double unit = v == 0 ? 0 : std::pow(10, std::floor(std::log10(v)) - digits + 1);
  return unit / 2 + 1e-9 * v + 1e-9;
}

TEST(Recalculate, RandomPairsNeverFaultAndMatchAnIndependentReference) {
  // A fixed seed gives the same pairs in each run, so a failing pair comes up again.
  std::mt19937_64 random(73);
  for (int i = 0; i < 200000; ++i) {
    const std::string a = testing::RandomLocator(random);
    // Two random locators are seldom equal, so every thousandth pair is made equal: 200 of the
    // 200000 are sure to cover the case without a course.
    const std::string b = i % 1000 == 0 ? a : testing::RandomLocator(random);
    LabelTexts labels;
    ASSERT_NO_THROW(Recalculate(a, b, labels)) << a << "-" << b;
    const std::string& km = *labels[kDistance];
    const std::string& bearing = *labels[kBearing];
    if (a == b) {
      EXPECT_EQ(km, "0 km");
      EXPECT_EQ(bearing, "???");
      continue;
    }
    const Reference ref = ReferenceFor(DecodeLocator(a), DecodeLocator(b));
    ASSERT_NEAR(std::strtod(km.c_str(), nullptr), ref.km, Tolerance(km, 7)) << a << "-" << b;
    const double shownBearing = std::strtod(bearing.c_str(), nullptr);
    const double off = std::fabs(shownBearing - ref.bearing);
    // Measures the gap the short way round the circle: 360 shown against a reference of 0.01
    // differs by 359.99, which counts as 0.01.
    ASSERT_LE(std::min(off, 360 - off), Tolerance(bearing, 4)) << a << "-" << b << " " << bearing;
    LabelTexts swapped;
    Recalculate(b, a, swapped);
    // Both directions must give the same text, which is stricter than each being within tolerance
    // of the reference.
    ASSERT_EQ(*swapped[kDistance], km) << a << "-" << b;
  }
}

#if !ORVALGRID_EXTENDED_MPFR
std::uint16_t ControlWord() {
  // fnstcw stores the x87 control word without first raising a pending floating point fault.
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// The memory clobber keeps the compiler from moving reads and writes of memory across the change
// of control word.
void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// The control word is the caller's: a Windows thread starts with 53-bit precision, a program
// may round toward zero or unmask the faults; each gets its word back after every pass, a
// faulting one too, and the pass computes at 64 bits, to nearest, all the same.
TEST(Recalculate, GivesTheCallerItsControlWordBack) {
  // Kept so that each round can put the test's own word back before its comparisons.
  const std::uint16_t before = ControlWord();
  LabelTexts expected;
  Recalculate("JO92LA", "KN23SW", expected);

  // Bits 8 and 9 hold the precision, 10 and 11 the rounding, and 0 to 5 mask the faults. 0x027F
  // sets 53 bits, 0x0F7F sets rounding toward zero, and 0x1372 clears the masks for invalid
  // operation, division by zero and overflow.
  constexpr std::uint16_t kWindowsThreadStart = 0x027F, kTowardZero = 0x0F7F,
                          kFaultsUnmasked = 0x1372;
  for (const std::uint16_t callers : {kWindowsThreadStart, kTowardZero, kFaultsUnmasked}) {
    LoadControlWord(callers);
    LabelTexts labels;
    Recalculate("JO92LA", "KN23SW", labels);
    // Read straight after the pass and only stored; the comparison waits until the test's own word
    // is loaded again.
    const std::uint16_t afterPass = ControlWord();
    EXPECT_THROW(RunPass(testing::PassFaultingAtDistance(), "JO92LA", "KN23SW", labels),
                 EInvalidOp);
    const std::uint16_t afterFault = ControlWord();
    // Writes over the labels once more, so the texts compared below come from a pass that follows
    // a fault under the caller's word.
    Recalculate("JO92LA", "KN23SW", labels);
    LoadControlWord(before);

    EXPECT_EQ(afterPass, callers);
    EXPECT_EQ(afterFault, callers);
    EXPECT_EQ(labels, expected) << std::hex << callers;
  }
}
#endif

}  // namespace
}  // namespace orvalgrid
