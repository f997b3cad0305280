// Decoding locators to sub-square centres, and telling locators from other texts.
#include "calc/locator.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/angles.h"
#include "tests/extended_testing.h"

namespace orvalgrid {
namespace {

struct DecodeCase {
  // A std::string because one row is six NUL bytes, which a C string would end at the first of
  // them.
  std::string text;
  const char* latitude;  // the decimal the formulas give; the result lies within 1e-16 of it
  const char* longitude;
  // Degrees and minutes are each cut toward zero and carry their own sign: -0.12508 gives 0
  // degrees and -0.12508 * 60 = -7.5048 minutes, so "0* -7'".
  const char* latitudeText;
  const char* longitudeText;
};

TEST(DecodeLocator, CentreOfTheSubSquareByCharacterCodes) {
  // For JO92LA the latitude is 14 * 10 - 90 + 2 = 52, plus 0 * 0.04166 + 0.0208. The \xFF row
  // holds only if bytes count as unsigned: 190 * 10 - 90 + 207 + 190 * 0.04166 + 0.0208 =
  // 2024.9362.
  const DecodeCase cases[] = {
      {"JO92LA", "52.0208", "18.95829", "52* 1'", "18* 57'"},
      {"KN23SW", "43.93732", "25.5416", "43* 56'", "25* 32'"},
      {"IO91WM", "51.52072", "-0.12508", "51* 31'", "0* -7'"},
      {"FN31PR", "41.72902", "-72.70839", "41* 43'", "-72* -42'"},
      {"QF56OD", "-33.85422", "151.20828", "-33* -51'", "151* 12'"},
      {"AA00AA", "-89.9792", "-179.95834", "-89* -58'", "-179* -57'"},
      {"RR99XX", "89.97898", "179.95825", "89* 58'", "179* 57'"},
      {"JJ00AA", "0.0208", "0.04166", "0* 1'", "0* 2'"},
      {"II99MA", "-0.9792", "-0.95838", "0* -58'", "0* -57'"},
      // Decoding is arithmetic on any codes; the pass shows only valid locators.
      {"      ", "-437.35398", "-874.70823", "-437* -21'", "-874* -42'"},
      {"ZZ99ZZ", "170.0623", "340.12491", "170* 3'", "340* 7'"},
      {"jo92la", "373.35392", "661.62485", "373* 21'", "661* 37'"},
      {std::string(6, '\xFF'), "2024.9362", "4049.87436", "2024* 56'", "4049* 52'"},
      {std::string(6, '\0'), "-790.6871", "-1581.37479", "-790* -41'", "-1581* -22'"},
  };
  for (const DecodeCase& c : cases) {
    const GeoPosition p = DecodeLocator(c.text);
    EXPECT_NEAR(ToDouble(p.latitude - FromDecimal(c.latitude)), 0, 1e-12) << c.text;
    EXPECT_NEAR(ToDouble(p.longitude - FromDecimal(c.longitude)), 0, 1e-12) << c.text;
    EXPECT_EQ(FormatDegreesMinutes(p.latitude), c.latitudeText) << c.text;
    EXPECT_EQ(FormatDegreesMinutes(p.longitude), c.longitudeText) << c.text;
  }
}

TEST(DecodeLocator, RoundsEachStepInTurn) {
  // (IL + kL * 0.04166) + 0.0208 with every operation rounded to extended on its own.
  const GeoPosition p = DecodeLocator("RR99XX");
  // Exact equality, so the grouping matters: 89 + 0.95818 comes first, then 0.0208. Adding the two
  // small terms first could round differently in the last bit.
  EXPECT_EQ(p.latitude,
            (FromInt(89) + FromInt(23) * FromDecimal("0.04166")) + FromDecimal("0.0208"));
  EXPECT_EQ(p.longitude,
            (FromInt(178) + FromInt(23) * FromDecimal("0.08333")) + FromDecimal("0.04166"));
}

// Faults rank by length, field letters, square digits, then subsquare letters, so ZZ9XZZ, wrong in
// all three pairs, reports the field letter. R and X are the last letters accepted in their pairs;
// lower case is refused here although DecodeLocator computes a position from it.
TEST(CheckLocator, NamesTheFirstFault) {
  const struct {
    const char* text;
    LocatorFault fault;
  } cases[] = {
      {"JO92LA", LocatorFault::kNone},
      {"AA00AA", LocatorFault::kNone},
      {"RR99XX", LocatorFault::kNone},
      {"JO92L", LocatorFault::kLength},
      {"JO92LAX", LocatorFault::kLength},
      {"", LocatorFault::kLength},
      {"SO92LA", LocatorFault::kFieldLetter},
      {"JS92LA", LocatorFault::kFieldLetter},
      {"jo92la", LocatorFault::kFieldLetter},
      {"J 92LA", LocatorFault::kFieldLetter},
      {"JOA2LA", LocatorFault::kSquareDigit},
      {"JO9 LA", LocatorFault::kSquareDigit},
      {"JO92YA", LocatorFault::kSubsquareLetter},
      {"JO92LZ", LocatorFault::kSubsquareLetter},
      {"JO92l\xC9", LocatorFault::kSubsquareLetter},
      {"ZZ9XZZ", LocatorFault::kFieldLetter},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckLocator(c.text), c.fault) << c.text;
}

}  // namespace
}  // namespace orvalgrid
