// The country file that loggers keep current: every DXCC entity with its continent, zones, place
// and UTC offset, and the prefixes and exact callsigns that belong to it. Read from its bytes in
// either published form, with no I/O of its own:
// - cty.csv: one entity a line, "primary prefix,name,DXCC,continent,CQ,ITU,latitude,longitude,
//   UTC offset,aliases;", the aliases separated by spaces;
// - cty.dat: "name:CQ:ITU:continent:latitude:longitude:UTC offset:primary prefix:" on a line,
//   then its aliases on the lines after it, separated by commas, up to ";" (no DXCC number).
// In both, latitude is north-positive but longitude and the UTC offset are west-positive
// (Germany's "51.00, -10.00, -1.0" is 10 E and UTC+1): they are held here east-positive. An alias
// is a prefix, or "=CALL" for one exact callsign; either may carry overrides of the entity's
// values: "(CQ zone)", "[ITU zone]", "<latitude/longitude>", "{continent}", "~UTC offset~". An
// entity whose primary prefix starts with "*" counts only for the WAE award and is left out: a
// DXCC lookup never gives it (a Sicilian call is Italy's).
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvalgrid::country {

// A country file that cannot be read, or a line of it ("line 12: CQ zone 'x' is not a number").
class CountryFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an entity gives each of its calls, and an alias may override.
struct Values {
  std::string continent;  // "EU"
  int cqZone = 0;
  int ituZone = 0;
  // Decimal degrees as the file writes them, east-positive: "51.00", "10.00".
  std::string latitude, longitude;
  // Hours east of UTC: "+1", "+5.5", "-10", "0".
  std::string utcOffset;
  bool operator==(const Values&) const = default;
};

struct Entity {
  std::string name;           // as the file gives it: "Fed. Rep. of Germany"
  std::string primaryPrefix;  // "DL"
  std::optional<int> dxcc;    // the entity's number (cty.csv); none in cty.dat
};

// An alias as read: its entity, and the entity's values with the alias's overrides.
struct Alias {
  std::size_t entity;
  Values values;
  bool placeOverridden = false;  // the latitude and longitude are the alias's
};

class CountryFile {
 public:
  // Reads either form (told apart by its first line); throws CountryFileError naming the line
  // that cannot be read, or saying that nothing in the bytes is an entity.
  static CountryFile Read(std::string_view bytes);

  // The exact callsign's alias ("=N2NL/MM"), or none.
  const Alias* Exact(std::string_view call) const;
  // The longest prefix alias that begins the call, or none.
  const Alias* LongestPrefix(std::string_view call) const;
  const Entity& EntityOf(const Alias& alias) const { return entities_[alias.entity]; }
  std::size_t Entities() const { return entities_.size(); }

 private:
  void AddEntity(Entity entity, const Values& values, std::string_view aliases,
                 std::size_t lineNumber);

  std::vector<Entity> entities_;
  std::unordered_map<std::string, Alias> exact_;
  std::unordered_map<std::string, Alias> prefixes_;
  std::size_t longestPrefix_ = 0;
};

}  // namespace orvalgrid::country
