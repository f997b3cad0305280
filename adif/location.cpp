/*
 * Turns a location's text into an exact fraction of a degree, counted in thousandths of a minute
 * over 60000, so nothing is rounded. ParseLocation checks the layout, then the letter, then the
 * range, and each failure gives the same message for the axis.
 */
#include "adif/location.h"

#include "calc/grid.h"
#include "calc/problem_text.h"

namespace orvalgrid::adif {
namespace {

struct AxisRow {
  const char* name;
  char positive;
  char negative;
  int maxDegrees;
  const char* form;
};

// Indexed by Axis, so the rows must keep its order.
constexpr AxisRow kAxes[] = {
    {"latitude", 'N', 'S', 90, "N or S, degrees 000 to 090"},
    {"longitude", 'E', 'W', 180, "E or W, degrees 000 to 180"},
};

// "DDD MM.MMM" after the letter: positions of the digits, the blank and the point.
constexpr std::string_view kForm = "#000 00.000";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks nothing: the caller has made sure that these are digits, three at most.
int Digits(std::string_view text) {
  int n = 0;
  for (const char c : text) n = 10 * n + (c - '0');
  return n;
}

}  // namespace

std::variant<ExactDegrees, std::string> ParseLocation(std::string_view text, Axis axis) {
  const AxisRow& row = kAxes[static_cast<int>(axis)];
  const auto wrong = [&] {
    return Quoted(text) + " is not a " + row.name + ": " + row.form +
           ", a blank, minutes 00.000 to 59.999";
  };
  if (text.size() != kForm.size()) return wrong();
  for (std::size_t i = 1; i < kForm.size(); ++i) {
    if (kForm[i] == '0' ? !IsDigit(text[i]) : text[i] != kForm[i]) return wrong();
  }
  const char letter = UpperCase(text[0]);
  if (letter != row.positive && letter != row.negative) return wrong();
  const int degrees = Digits(text.substr(1, 3));
  const int thousandthsOfMinutes = Digits(text.substr(5, 2)) * 1000 + Digits(text.substr(8, 3));
  // The limit itself is allowed but nothing beyond it: N090 00.000 passes, N090 00.001 does not.
  if (thousandthsOfMinutes >= 60000 ||
      (degrees > row.maxDegrees || (degrees == row.maxDegrees && thousandthsOfMinutes != 0))) {
    return wrong();
  }
  // N052 01.250 gives 52 * 60000 + 1250 = 3121250 over 60000; with S it is negative.
  const GridInteger magnitude = GridInteger{degrees} * 60000 + thousandthsOfMinutes;
  return ExactDegrees{letter == row.negative ? -magnitude : magnitude, 60000};
}

}  // namespace orvalgrid::adif
