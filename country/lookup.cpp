/*
 * Turns a typed callsign into its entity, zones and place. The call is upper-cased, trimmed and
 * checked, then split at its slashes to find which part says where the station is. An exact entry
 * met on the way ends the search; otherwise the text left over goes to a longest-prefix search. A
 * call that fails a step comes back as a message instead of an answer.
 */
#include "country/lookup.h"

#include <algorithm>
#include <vector>

#include "calc/grid.h"
#include "calc/problem_text.h"

namespace orvalgrid::country {
namespace {

// The suffixes that take the station off the land, and what they are.
struct MobileRow {
  std::string_view suffix;
  std::string_view what;
};
constexpr MobileRow kMobiles[] = {{"MM", "maritime mobile"}, {"AM", "aeronautical mobile"}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> Parts(std::string_view call) {
  std::vector<std::string> parts;
  // Running up to the end itself is harmless because empty parts are skipped: "/K1ABC//P" gives
  // K1ABC and P.
  for (std::size_t at = 0; at <= call.size();) {
    const std::size_t end = std::min(call.find('/', at), call.size());
    if (end > at) parts.emplace_back(call.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The call with its area digit, the last digit in it, replaced; none when it has no digit.
std::string WithAreaDigit(std::string call, char digit) {
  const auto last = std::find_if(call.rbegin(), call.rend(), IsDigit);
  if (last == call.rend()) return {};
  *last = digit;
  return call;
}

// What the call's text gives to look up by prefix, or the message of a call without a country.
// An exact entry found on the way is alias.
std::variant<std::string, std::string_view> PlaceText(const CountryFile& file,
                                                      std::string_view call, const Alias*& alias) {
  // The caller reads alias afterwards: non-null means an exact entry settles the matter, null
  // sends the returned text to the prefix search.
  if ((alias = file.Exact(call)) != nullptr) return std::string(call);
  std::vector<std::string> parts = Parts(call);
  // Suffixes drop one at a time from the end, and the shortened call is tried as an exact entry
  // after each. The first part is never dropped, so a bare "P" is still looked up.
  while (parts.size() > 1 && std::find(std::begin(kStayingSuffixes), std::end(kStayingSuffixes),
                                       parts.back()) != std::end(kStayingSuffixes)) {
    parts.pop_back();
    std::string rest;
    for (const std::string& part : parts) rest += (rest.empty() ? "" : "/") + part;
    if ((alias = file.Exact(rest)) != nullptr) return rest;
  }
  if (parts.empty()) return std::string_view("not a callsign");
  // Checked once the staying suffixes are gone, so "K1ABC/MM/P" is refused as well unless an exact
  // entry was found first.
  for (const MobileRow& row : kMobiles) {
    if (parts.size() > 1 && parts.back() == row.suffix) return row.what;
  }
  if (parts.size() == 1) return parts[0];
  if (parts.size() == 2 && parts[1].size() == 1 && IsDigit(parts[1][0])) {
    std::string moved = WithAreaDigit(parts[0], parts[1][0]);
    if (!moved.empty()) return moved;
  }
  // For "K1ABC/KH6" this gives "KH6", three characters against five.
  const auto shortest = std::min_element(
      parts.begin(), parts.end(),
      [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return *shortest;
}

// "-12.43" as -1243/100: the file's decimals are exact.
ExactDegrees DecimalDegrees(std::string_view text) {
  ExactDegrees value;
  bool negative = false, fraction = false;
  for (const char c : text) {
    // The sign waits until the end, as a zero numerator cannot carry it: "-0.5" builds 0, then 5,
    // and ends as -5/10.
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      fraction = true;
    } else {
      value.numerator = value.numerator * 10 + (c - '0');
      if (fraction) value.denominator *= 10;
    }
  }
  if (negative) value.numerator = -value.numerator;
  return value;
}

}  // namespace

std::variant<Answer, std::string> Lookup(const CountryFile& file, std::string_view call) {
  Answer answer;
  UpperCaseInto(Trimmed(call, " \t"), answer.call);
  const auto refused = [&](std::string_view why) {
    return "no country for " + Quoted(answer.call) + ": " + std::string(why);
  };
  if (answer.call.empty()) return std::string("no call given");
  const bool callCharacters = std::all_of(answer.call.begin(), answer.call.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '/';
  });
  if (!callCharacters) return refused("a callsign has only letters, digits and '/'");
  const Alias* alias = nullptr;
  const std::variant<std::string, std::string_view> place = PlaceText(file, answer.call, alias);
  if (const auto* why = std::get_if<std::string_view>(&place)) return refused(*why);
  if (alias == nullptr) alias = file.LongestPrefix(std::get<std::string>(place));
  if (alias == nullptr) return refused("no prefix of the country file begins it");
  // The entity is pointed to, not copied, so the answer is good only while that entity lives.
  answer.entity = &file.EntityOf(*alias);
  answer.values = alias->values;
  answer.placeOverridden = alias->placeOverridden;
  return answer;
}

GridCentre PlaceOf(const Values& values) {
  return {DecimalDegrees(values.latitude), DecimalDegrees(values.longitude)};
}

}  // namespace orvalgrid::country
