// A callsign's country, zones and place, as the country file says. The call is taken upper-cased
// and without the blanks around it, then looked up in this order:
// 1. an exact "=CALL" entry for the whole call as given ("=N2NL/MM" wins over every rule below);
// 2. a call with "/": a suffix that does not move the station (kStayingSuffixes) is dropped, and
//    the rest looked up again from 1; "/MM" and "/AM" have no country; a one-digit suffix
//    replaces the call's own area digit ("UA3ABC/9" as "UA9ABC"); of the other parts, the
//    shortest (the first of equals) is the prefix that gives the place ("DL/K1ABC",
//    "K1ABC/KH6");
// 3. the longest prefix alias that begins the call (or the place's part), its overrides in place
//    of the entity's values.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "calc/grid.h"
#include "country/country_file.h"

namespace orvalgrid::country {

// The portable suffixes that leave the station where its call says.
inline constexpr std::string_view kStayingSuffixes[] = {"P",   "M",    "A",  "B",
                                                        "QRP", "QRPP", "LH", "R"};

struct Answer {
  std::string call;  // as looked up: upper-cased, trimmed
  const Entity* entity = nullptr;
  Values values;
  bool placeOverridden = false;  // the place is the alias's (a zone's), not the entity's
};

// The answer, or the message for a call without a country ("no country for 'K1ABC/MM':
// maritime mobile").
std::variant<Answer, std::string> Lookup(const CountryFile& file, std::string_view call);

// The place of the values, exactly as the file's decimals give it.
GridCentre PlaceOf(const Values& values);

}  // namespace orvalgrid::country
