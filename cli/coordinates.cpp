#include "cli/coordinates.h"

#include <cctype>

#include "cli/batch.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"

namespace orvalgrid {
namespace {

constexpr int kMaxDecimals = 24;

struct AxisText {
  const char* name;  // "latitude"
  int limit;         // degrees either side of 0
  char positive;     // hemisphere letters
  char negative;
};

// Indexed by the value of Axis, so the order here must stay that of the enum.
constexpr AxisText kAxes[] = {
    {"latitude", 90, 'N', 'S'},
    {"longitude", 180, 'E', 'W'},
};

// Reads [+-]digits[.digits] from the front of text: the exact value and how much was read, or
// why it cannot be read.
struct Number {
  ExactDegrees value;
  bool negative = false;
  std::size_t length = 0;
  enum Fault { kRead, kNotANumber, kTooManyDecimals, kTooLarge } fault = kRead;
};

Number ReadNumber(std::string_view text, bool fraction) {
  Number n;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  int decimals = -1;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && fraction && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) break;
    if (decimals >= 0 && ++decimals > kMaxDecimals) n.fault = Number::kTooManyDecimals;
    if (n.value.numerator > GridInteger{1} << 100)
      n.fault = Number::kTooLarge;           // far beyond any angle
    if (n.fault != Number::kRead) continue;  // read on to the number's end, for the reason
    n.value.numerator = 10 * n.value.numerator + (text[i] - '0');
    if (decimals > 0) n.value.denominator *= 10;
  }
  if (i == digitsStart || (decimals == 0 && i == digitsStart + 1)) n.fault = Number::kNotANumber;
  if (n.negative) n.value.numerator = -n.value.numerator;
  n.length = i;
  return n;
}

std::string Problem(std::string_view text, const AxisText& axis, const std::string& why) {
  return Quoted(text) + " is not a " + axis.name + ": " + why;
}

bool WithinLimit(const ExactDegrees& value, int limit) {
  const GridInteger bound = limit * value.denominator;
  return value.numerator <= bound && value.numerator >= -bound;
}

constexpr std::string_view kDecimalForm =
    "decimal degrees (52.0208), or degrees and minutes (52* 1')";

// The messages are made only for a coordinate that needs one: a batch reads millions.
std::string RangeText(const AxisText& axis) {
  return std::string(axis.name) + "s run -" + std::to_string(axis.limit) + " to " +
         std::to_string(axis.limit);
}

// Why a number of the text cannot be read, where it cannot.
std::optional<std::string> Unread(const Number& n, std::string_view text, const AxisText& axis) {
  switch (n.fault) {
    case Number::kRead:
      return std::nullopt;
    case Number::kNotANumber:
      return Problem(text, axis, "expected " + std::string(kDecimalForm));
    case Number::kTooManyDecimals:
      return Problem(text, axis, "more than " + std::to_string(kMaxDecimals) + " decimals");
    case Number::kTooLarge:
      return Problem(text, axis, RangeText(axis));
  }
  return std::nullopt;
}

// The hemisphere letter that ends body, taken off it: the sign it gives (1 for none), or what is
// wrong with the text.
std::variant<int, std::string> TakeHemisphere(std::string_view text, const AxisText& axis,
                                              std::string_view& body) {
  if (body.empty()) return 1;
  const char last = UpperCase(body.back());
  if (last != axis.positive && last != axis.negative) return 1;
  body.remove_suffix(1);
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
    return Problem(text, axis, "a sign and a hemisphere letter");
  }
  return last == axis.negative ? -1 : 1;
}

// The minutes in rest ("1'", after "52*") added to the whole degrees in value, or what is wrong
// with the text.
std::optional<std::string> AddMinutes(std::string_view text, const AxisText& axis,
                                      const Number& degrees, std::string_view rest,
                                      ExactDegrees& value) {
  if (degrees.value.denominator != 1) return Problem(text, axis, "degrees are whole here");
  while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
  const Number minutes = ReadNumber(rest, true);
  if (minutes.length + 1 != rest.size() || rest.back() != '\'') {
    return Problem(text, axis, "expected " + std::string(kDecimalForm));
  }
  if (minutes.fault == Number::kTooLarge) return Problem(text, axis, "minutes run 0 to 59");
  if (const auto problem = Unread(minutes, text, axis)) return *problem;
  const ExactDegrees& m = minutes.value;
  const GridInteger magnitude = m.numerator < 0 ? -m.numerator : m.numerator;
  if (magnitude >= 60 * m.denominator) return Problem(text, axis, "minutes run 0 to 59");
  if (degrees.negative != minutes.negative && m.numerator != 0 && value.numerator != 0) {
    return Problem(text, axis, "degrees and minutes of different signs");
  }
  // The sign of the degrees holds for the minutes, minus zero degrees too: "-0* 7'" is west or
  // south of the line.
  const GridInteger whole = value.numerator < 0 ? -value.numerator : value.numerator;
  const GridInteger total = whole * 60 * m.denominator + magnitude;
  value = {degrees.negative || minutes.negative ? -total : total, 60 * m.denominator};
  return std::nullopt;
}

}  // namespace

std::variant<ExactDegrees, std::string> ParseCoordinate(std::string_view text, Axis which) {
  const AxisText& axis = kAxes[static_cast<int>(which)];
  std::string_view body = text;
  const std::variant<int, std::string> sign = TakeHemisphere(text, axis, body);
  if (const auto* problem = std::get_if<std::string>(&sign)) return *problem;
  const Number degrees = ReadNumber(body, true);
  if (const auto problem = Unread(degrees, text, axis)) return *problem;
  // Out of range is out of range before minutes or a hemisphere are added: this also keeps the
  // fractions below overflow.
  if (!WithinLimit(degrees.value, axis.limit)) return Problem(text, axis, RangeText(axis));
  ExactDegrees value = degrees.value;
  std::string_view rest = body.substr(degrees.length);
  if (!rest.empty() && rest[0] == '*') {  // degrees and minutes
    if (const auto problem = AddMinutes(text, axis, degrees, rest.substr(1), value)) {
      return *problem;
    }
    rest = {};
  }
  if (!rest.empty()) return Problem(text, axis, "expected " + std::string(kDecimalForm));
  value.numerator *= std::get<int>(sign);
  if (!WithinLimit(value, axis.limit)) return Problem(text, axis, RangeText(axis));
  return value;
}

// Works in place: kept never passes i, so no unread token is overwritten. The results are views
// into line and hold only as long as its text does.
void SplitCoordinates(std::string_view line, std::vector<std::string_view>& coordinates) {
  Tokenize(line, coordinates);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < coordinates.size(); ++i) {
    std::string_view token = coordinates[i];
    if (token.back() == '*' && i + 1 < coordinates.size()) {  // "52*" and "1'": one coordinate
      const std::string_view minutes = coordinates[++i];
      // The joined view runs from the degrees to the end of the minutes, with whatever stood
      // between them: "52* 1' 13* 24'" is four tokens but two coordinates.
      token = std::string_view(
          token.data(), static_cast<std::size_t>(minutes.data() + minutes.size() - token.data()));
    }
    coordinates[kept++] = token;
  }
  coordinates.resize(kept);
}

}  // namespace orvalgrid
