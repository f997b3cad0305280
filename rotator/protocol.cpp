/*
 * Translates between the daemon's text lines and the program's values. Commands are built from
 * tenths; replies are sorted by IsReport(), and CheckReport() turns a non-zero code into a
 * RotatorError worded by ErrorText(). ParsePosition() and ParseRange() deal with a report first,
 * then read numbers through ParseDecimal(), which returns none for malformed text so that the
 * caller can say what it was reading. The functions keep no state between calls.
 */
#include "rotator/protocol.h"

#include <cmath>
#include <string>

#include "calc/problem_text.h"
#include "rotator/azimuth.h"

namespace orvalgrid::rotator {

net::Address DaemonAddress(std::string_view text) {
  return net::ParseAddress(text, kDefaultPort, "rotator address");
}
namespace {

constexpr std::string_view kReportPrefix = "RPRT ";

// Hamlib's error codes (RIG_E...), each told as what it means for the antenna.
struct ErrorRow {
  int code;
  const char* text;
};
constexpr ErrorRow kErrors[] = {
    {-1, "the rotator refused the value as invalid"},
    {-2, "the daemon's configuration is invalid"},
    {-3, "the daemon ran out of memory"},
    {-4, "the rotator's driver does not have this function"},
    {-5, "the rotator did not answer the daemon in time"},
    {-6, "the daemon could not talk to the rotator (input/output error)"},
    {-7, "the daemon failed internally"},
    {-8, "the rotator answered the daemon with a protocol error"},
    {-9, "the rotator rejected the command"},
    {-10, "the command was carried out with its value cut short"},
    {-11, "the rotator does not offer this function"},
    {-13, "the daemon could not talk to the rotator on its bus"},
    {-14, "the rotator's bus was busy"},
    {-17, "the value lies outside what the rotator takes"},
    {-20, "the rotator is powered off"},
};

// The value of a "key=value" line of "\dump_state" for the key, if the line has it.
std::optional<double> ValueOf(std::string_view line, std::string_view key) {
  // The length test comes first so that the byte after the key exists; requiring = there keeps
  // min_az from matching a longer key that begins the same.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=')
    return std::nullopt;
  return ParseDecimal(line.substr(key.size() + 1));
}

}  // namespace

std::string SetPositionCommand(int azimuthTenths, int elevationTenths) {
  return "P " + TenthsText(azimuthTenths) + " " + TenthsText(elevationTenths) + "\n";
}

bool IsReport(std::string_view line) { return line.starts_with(kReportPrefix); }

void CheckReport(std::string_view line, std::string_view asked) {
  if (!IsReport(line))
    throw RotatorError(std::string(asked) + ": the daemon answered " + Quoted(line) +
                       " where it reports success or failure");
  // Hamlib's codes are small negative numbers: anything else is no report.
  constexpr double kLargestCode = 1e6;
  const std::optional<double> code = ParseDecimal(line.substr(kReportPrefix.size()));
  // A whole number within this bound converts to int exactly; RPRT 1.5 is refused here.
  if (!code || *code != std::trunc(*code) || std::fabs(*code) > kLargestCode)
    throw RotatorError(std::string(asked) + ": the daemon answered " + Quoted(line));
  if (*code == 0) return;
  throw RotatorError(std::string(asked) + ": " + ErrorText(static_cast<int>(*code)) + " (" +
                     std::string(line) + ")");
}

Position ParsePosition(std::span<const std::string> lines) {
  // A single line is taken as a report: a failure code throws its own sentence here, and RPRT 0
  // goes on to fail below for want of two numbers.
  if (lines.size() == 1) CheckReport(lines[0], "reading the rotator's position");
  const std::optional<double> azimuth = lines.size() == 2 ? ParseDecimal(lines[0]) : std::nullopt;
  const std::optional<double> elevation = lines.size() == 2 ? ParseDecimal(lines[1]) : std::nullopt;
  if (!azimuth || !elevation)
    throw RotatorError("reading the rotator's position: the daemon's answer is not two numbers");
  return {*azimuth, *elevation};
}

Range ParseRange(std::span<const std::string> lines) {
  // A success report does not throw, so values given before it are still used.
  if (!lines.empty() && IsReport(lines.back()))
    CheckReport(lines.back(), "reading the rotator's range");
  std::optional<double> least, most;  // the first of each
  for (const std::string& line : lines) {
    if (!least) least = ValueOf(line, "min_az");
    if (!most) most = ValueOf(line, "max_az");
  }
  if (!least || !most)
    throw RotatorError("reading the rotator's range: the daemon did not give min_az and max_az");
  const double min = *least, max = *most;
  // Inward to whole tenths; a range beyond any rotator's is no range a turn can trust.
  constexpr double kLimit = 3600;
  if (std::fabs(min) > kLimit || std::fabs(max) > kLimit || max < min)
    throw RotatorError("reading the rotator's range: the daemon gave no usable range (min_az " +
                       std::to_string(min) + ", max_az " + std::to_string(max) + ")");
  // A range of -179.95 to 180.05 becomes -1799 to 1800. The 1e-6 absorbs binary rounding, so that
  // an upper end computed as 1799.9999999 still counts as 1800.
  const Range range{static_cast<int>(std::ceil(min * 10 - 1e-6)),
                    static_cast<int>(std::floor(max * 10 + 1e-6))};
  // Inward rounding can cross over: 10.01 to 10.09 gives 101 and 100.
  if (range.maxTenths < range.minTenths)
    throw RotatorError("reading the rotator's range: it holds no azimuth");
  return range;
}

// Digits gather in whole and are scaled once at the end: 15.61 gives 1561 over a scale of 100.
std::optional<double> ParseDecimal(std::string_view text) {
  // Digits past the 30th significant one change nothing a double holds: those before the point
  // still count as tens, those after it are passed over.
  constexpr int kSignificant = 30;
  std::size_t i = 0;
  // The last operand steps past either sign, but is true for minus alone.
  const bool negative = i < text.size() && (text[i] == '-' || text[i] == '+') && text[i++] == '-';
  double whole = 0, scale = 1, tens = 1;
  int significant = 0;
  bool point = false, digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digit = true;
    if (significant < kSignificant) {
      whole = whole * 10 + (c - '0');
      if (point) scale *= 10;
      // Leading zeros do not use up the thirty digits, so a small fraction keeps its precision.
      if (whole != 0) ++significant;
    } else if (!point) {
      tens *= 10;
    }
  }
  // An empty text, a lone sign or a lone point gets this far without a digit.
  if (!digit) return std::nullopt;
  return (negative ? -whole : whole) * tens / scale;
}

std::string ErrorText(int code) {
  for (const ErrorRow& row : kErrors) {
    if (row.code == code) return row.text;
  }
  // Codes missing from the table, positive ones included, still reach the user as a number.
  return "the daemon reported error " + std::to_string(code);
}

}  // namespace orvalgrid::rotator
