/*
 * Parses a country file's bytes into a list of entities and two tables of aliases, one for exact
 * calls and one for prefixes. Read tells the form by the first line that is not blank, checks an
 * entity's fields into Values and passes them with the alias text to AddEntity, where each alias
 * gets its own copy of the values, changed by its overrides. Any fault throws through Fail with a
 * line number, so a file is taken whole or not at all. Lookups then need only the tables and the
 * length of the longest prefix.
 */
#include "country/country_file.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "calc/grid.h"
#include "calc/problem_text.h"

namespace orvalgrid::country {
namespace {

// The file's fields are padded with spaces and tabs, its lines may end in CR LF.
std::string_view Trim(std::string_view text) { return Trimmed(text, " \t\r"); }

// Empty parts are kept, and text after the last separator is a part even when empty: "a:b:" gives
// "a", "b" and "". The callers' field counts rest on this. The parts are views into the text,
// which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// Never returns, so callers go on after it as if their check had passed.
[[noreturn]] void Fail(std::size_t lineNumber, const std::string& message) {
  throw CountryFileError("line " + std::to_string(lineNumber) + ": " + message);
}

int Zone(std::string_view text, const char* what, int last, std::size_t lineNumber) {
  text = Trim(text);
  int zone = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zone);
  // from_chars stops at the first character that is no digit, so the end is compared too: "14x" is
  // refused, as are an empty text and a number too large for int.
  if (error != std::errc() || end != text.data() + text.size() || zone < 1 || zone > last) {
    Fail(lineNumber, std::string(what) + " " + Quoted(text) + " is not a zone from 1 to " +
                         std::to_string(last));
  }
  return zone;
}

// A decimal number as the file writes one: "-12.43", "5.0", "0"; six decimals at most.
bool IsDecimal(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // At least one digit must stand on each side of a point, so "5." and ".5" are refused. Three
  // whole digits at most keep the later conversion to int from overflowing.
  return !whole.empty() && whole.size() <= 3 && fraction.size() <= 6 && digits(whole) &&
         digits(fraction) && (point == std::string_view::npos || !fraction.empty());
}

bool IsZero(std::string_view text) {
  // Meant for text that IsDecimal has passed, or the fraction of one: an empty text or a lone sign
  // would count as zero too.
  return text.find_first_not_of("+-0.") == std::string_view::npos;
}

// A decimal of the file with its sign turned, the digits kept: west-positive to east-positive.
std::string Negated(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  // A zero loses its sign instead of turning it, so neither "0.00" nor "-0.00" becomes a negative
  // zero. Other values only swap the sign: "-10.00" gives "10.00" and "77.5" gives "-77.5".
  if (IsZero(text)) return std::string(text[0] == '-' ? text.substr(1) : text);
  if (text[0] == '-') return std::string(text.substr(1));
  std::string negative(1, '-');
  negative += text;
  return negative;
}

// A coordinate of the file, checked, east-positive for a longitude.
std::string Coordinate(std::string_view text, bool longitude, std::size_t lineNumber) {
  text = Trim(text);
  const char* what = longitude ? "longitude" : "latitude";
  const int limit = longitude ? 180 : 90;
  if (!IsDecimal(text))
    Fail(lineNumber, std::string(what) + " " + Quoted(text) + " is not a number");
  int whole = 0;
  // The comparison adds the bool as 0 or 1, which skips a sign if there is one.
  const std::string_view digits = text.substr(text[0] == '-' || text[0] == '+');
  std::from_chars(digits.data(), digits.data() + digits.size(), whole);
  const std::size_t point = digits.find('.');
  const bool beyond = point != std::string_view::npos && !IsZero(digits.substr(point));
  // Whole part and fraction are compared apart, without floating point: "-180.00" is 180 with a
  // zero fraction and passes, "180.01" is beyond.
  if (whole > limit || (whole == limit && beyond)) {
    Fail(lineNumber, std::string(what) + " " + Quoted(text) + " is beyond " +
                         std::to_string(limit) + " degrees");
  }
  // A latitude is north-positive already and only drops its plus; a longitude has its sign turned.
  if (!longitude) return std::string(text[0] == '+' ? text.substr(1) : text);
  return Negated(text);
}

// The file's UTC offset (hours west) as hours east: "-1.0" as "+1", "5.5" as "-5.5", "0.0" as
// "0".
std::string UtcOffset(std::string_view text, std::size_t lineNumber) {
  text = Trim(text);
  if (!IsDecimal(text)) Fail(lineNumber, "UTC offset " + Quoted(text) + " is not a number");
  std::string east = Negated(text);
  // Zeros are stripped only behind a point, or "10" would end as "1". "-1.0" is negated to "1.0",
  // cut to "1." and then "1", and gets its plus below.
  if (east.find('.') != std::string::npos) {
    east.erase(east.find_last_not_of('0') + 1);
    if (east.back() == '.') east.pop_back();
  }
  if (east == "0" || east == "-0") return "0";
  if (east[0] != '-') east.insert(east.begin(), '+');
  return east;
}

std::string Continent(std::string_view text, std::size_t lineNumber) {
  text = Trim(text);
  static constexpr std::string_view kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
  if (std::find(std::begin(kContinents), std::end(kContinents), text) == std::end(kContinents)) {
    Fail(lineNumber, "continent " + Quoted(text) + " is not one of AF, AN, AS, EU, NA, OC, SA");
  }
  return std::string(text);
}

// Only upper-case letters are taken, so the keys of both tables are upper case and a call looked
// up in lower case finds nothing. The slash belongs to a call, as in "7O/DL7ZM".
bool IsCallCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

// Where an override of an alias ends: the closing character of the one it opens.
struct OverrideRow {
  char open, close;
};
// The tilde closes itself, which works because ParseAlias looks for the closing character behind
// the opening one.
constexpr OverrideRow kOverrides[] = {{'(', ')'}, {'[', ']'}, {'<', '>'}, {'{', '}'}, {'~', '~'}};

// Applies one override's text to the values.
void ApplyOverride(char open, std::string_view text, Alias& alias, std::size_t lineNumber) {
  switch (open) {
    case '(':
      alias.values.cqZone = Zone(text, "CQ zone", 40, lineNumber);
      return;
    case '[':
      alias.values.ituZone = Zone(text, "ITU zone", 90, lineNumber);
      return;
    case '<': {
      const std::size_t slash = text.find('/');
      if (slash == std::string_view::npos) {
        Fail(lineNumber, "place " + Quoted(text) + " is not latitude/longitude");
      }
      alias.values.latitude = Coordinate(text.substr(0, slash), false, lineNumber);
      alias.values.longitude = Coordinate(text.substr(slash + 1), true, lineNumber);
      alias.placeOverridden = true;
      return;
    }
    case '{':
      alias.values.continent = Continent(text, lineNumber);
      return;
    // Only '~' is left: ParseAlias passes no opening character that is missing from kOverrides.
    default:
      alias.values.utcOffset = UtcOffset(text, lineNumber);
  }
}

struct ReadAlias {
  std::string call;
  bool exact = false;
  Alias alias;
};

// "=7O/DL7ZM(37)[48]": its call or prefix, and the entity's values with its overrides.
ReadAlias ParseAlias(std::string_view text, std::size_t entity, const Values& values,
                     std::size_t lineNumber) {
  // Starts from the entity's values, so what no override names stays the entity's. If the same
  // override comes twice, the later one wins.
  ReadAlias read{{}, false, {entity, values, false}};
  std::string_view rest = text;
  if (!rest.empty() && rest[0] == '=') {
    read.exact = true;
    rest.remove_prefix(1);
  }
  while (!rest.empty() && IsCallCharacter(rest[0])) {
    read.call += rest[0];
    rest.remove_prefix(1);
  }
  if (read.call.empty()) Fail(lineNumber, "alias " + Quoted(text) + " names no call or prefix");
  while (!rest.empty()) {
    const auto row = std::find_if(std::begin(kOverrides), std::end(kOverrides),
                                  [&](const OverrideRow& r) { return r.open == rest[0]; });
    // An unknown opening character and a missing closing one both give npos, and both are refused
    // below.
    const std::size_t close =
        row == std::end(kOverrides) ? std::string_view::npos : rest.find(row->close, 1);
    if (close == std::string_view::npos) {
      Fail(lineNumber, "alias " + Quoted(text) + " is not a call or prefix with overrides");
    }
    ApplyOverride(row->open, rest.substr(1, close - 1), read.alias, lineNumber);
    // For "(37)[48]" the first close is at 3: "37" goes to the CQ zone, 4 characters are dropped,
    // and "[48]" is left for the next round.
    rest.remove_prefix(close + 1);
  }
  return read;
}

// The entity's values from its fields: CQ, ITU, continent, latitude, longitude and offset.
Values ValuesOf(std::string_view cq, std::string_view itu, std::string_view continent,
                std::string_view latitude, std::string_view longitude, std::string_view offset,
                std::size_t lineNumber) {
  // In the order of the members of Values, which differs from that of the parameters. Braces
  // evaluate from left to right, so of several faults the continent's is told first.
  return {Continent(continent, lineNumber),        Zone(cq, "CQ zone", 40, lineNumber),
          Zone(itu, "ITU zone", 90, lineNumber),   Coordinate(latitude, false, lineNumber),
          Coordinate(longitude, true, lineNumber), UtcOffset(offset, lineNumber)};
}

// The lines of the bytes, each with its number from 1; a last line without its end counts.
class Lines {
 public:
  // Holds only a view: the bytes must outlive this object and the lines it gives.
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  bool Next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    // Blank lines count as well, so the numbers are those an editor shows.
    ++number_;
    return true;
  }
  std::size_t Number() const { return number_; }

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
};

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

// The aliases' text of an entity: up to its ';', which must end the text.
std::string_view AliasText(std::string_view text, std::size_t lineNumber) {
  text = Trim(text);
  if (text.empty() || text.back() != ';') Fail(lineNumber, "the aliases do not end with ';'");
  return text.substr(0, text.size() - 1);
}

}  // namespace

void CountryFile::AddEntity(Entity entity, const Values& values, std::string_view aliases,
                            std::size_t lineNumber) {
  const bool waeOnly = !entity.primaryPrefix.empty() && entity.primaryPrefix[0] == '*';
  if (entity.name.empty()) Fail(lineNumber, "the entity has no name");
  // Left out before its aliases are parsed, so a call listed only there is not found under it. Its
  // name and values have been checked by then.
  if (waeOnly) return;
  const std::size_t index = entities_.size();
  entities_.push_back(std::move(entity));
  // One comma makes it a comma-separated list; otherwise spaces separate, which also suits a
  // cty.dat entity with a single alias. Doubled spaces give empty parts, skipped below.
  for (std::string_view text :
       Split(aliases, aliases.find(',') != std::string_view::npos ? ',' : ' ')) {
    text = Trim(text);
    if (text.empty()) continue;
    ReadAlias read = ParseAlias(text, index, values, lineNumber);
    auto& table = read.exact ? exact_ : prefixes_;
    // Exact calls are not counted, as LongestPrefix searches only the prefixes.
    if (!read.exact) longestPrefix_ = std::max(longestPrefix_, read.call.size());
    // A call or prefix listed twice keeps its first entity.
    table.try_emplace(std::move(read.call), std::move(read.alias));
  }
}

CountryFile CountryFile::Read(std::string_view bytes) {
  CountryFile file;
  Lines lines(bytes);
  std::string_view line;
  bool dat = false, decided = false;
  while (lines.Next(line)) {
    if (IsBlank(line)) continue;
    const std::size_t number = lines.Number();
    // Settled once for the whole file. A line with neither colon nor comma compares npos with
    // npos, counts as cty.csv and fails there for its few fields.
    if (!decided) {
      // cty.dat's first line is an entity's, a colon before any comma.
      dat = line.find(':') < line.find(',');
      decided = true;
    }
    if (dat) {
      const std::vector<std::string_view> fields = Split(line, ':');
      // Eight colons make nine parts, the last being what follows the final colon.
      if (fields.size() != 9 || !IsBlank(fields[8])) {
        Fail(number,
             "expected an entity: name, CQ zone, ITU zone, continent, latitude, "
             "longitude, UTC offset and primary prefix, each ended by ':'");
      }
      const Values values =
          ValuesOf(fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], number);
      // Lines are joined with nothing between them until a ';' turns up; if the bytes end first,
      // AliasText refuses the text. The number stays that of the entity's line, and faults in its
      // aliases are told with it.
      std::string aliases;
      std::string_view more;
      while (aliases.find(';') == std::string::npos && lines.Next(more)) aliases += more;
      file.AddEntity({std::string(Trim(fields[0])), std::string(Trim(fields[7])), std::nullopt},
                     values, AliasText(aliases, number), number);
    } else {
      const std::vector<std::string_view> fields = Split(line, ',');
      if (fields.size() < 10) {
        Fail(number,
             "expected an entity: primary prefix, name, DXCC, continent, CQ zone, ITU "
             "zone, latitude, longitude, UTC offset and aliases, separated by commas");
      }
      // A name may hold commas: it is all between the prefix and the last eight fields.
      const std::size_t last = fields.size() - 8;
      // The fields are views into one line, so the span from the start of the second to the end of
      // the one before the DXCC number takes in the commas between. With 11 fields, last is 3 and
      // the name covers fields 1 and 2.
      const std::string_view name(
          fields[1].data(), static_cast<std::size_t>(fields[last - 1].data() +
                                                     fields[last - 1].size() - fields[1].data()));
      const std::string_view dxccText = Trim(fields[last]);
      int dxcc = 0;
      const auto [end, error] =
          std::from_chars(dxccText.data(), dxccText.data() + dxccText.size(), dxcc);
      if (error != std::errc() || end != dxccText.data() + dxccText.size() || dxcc < 0) {
        Fail(number, "DXCC " + Quoted(dxccText) + " is not a number");
      }
      const Values values = ValuesOf(fields[last + 2], fields[last + 3], fields[last + 1],
                                     fields[last + 4], fields[last + 5], fields[last + 6], number);
      file.AddEntity({std::string(Trim(name)), std::string(Trim(fields[0])), dxcc}, values,
                     AliasText(fields[last + 7], number), number);
    }
  }
  // A file whose entities are all left out by AddEntity ends here too.
  if (file.entities_.empty()) throw CountryFileError("it holds no entity");
  return file;
}

// The pointer, like LongestPrefix's, leads into the table and is good only as long as the table
// is.
const Alias* CountryFile::Exact(std::string_view call) const {
  const auto found = exact_.find(std::string(call));
  return found == exact_.end() ? nullptr : &found->second;
}

const Alias* CountryFile::LongestPrefix(std::string_view call) const {
  // No prefix is longer than longestPrefix_, so the search starts there and drops a character at a
  // time: with 4, "DL1ABC" is tried as "DL1A", "DL1", "DL" and "D". The first hit is therefore the
  // longest.
  std::string prefix(call.substr(0, longestPrefix_));
  for (; !prefix.empty(); prefix.pop_back()) {
    if (const auto found = prefixes_.find(prefix); found != prefixes_.end()) return &found->second;
  }
  return nullptr;
}

}  // namespace orvalgrid::country
