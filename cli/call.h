// Callsigns: their country, zones and place from the country file, and from the own locator the
// QRB and bearing to that place.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "adif/annotate.h"
#include "calc/pass.h"
#include "cli/batch.h"
#include "cli/pair.h"
#include "country/country_file.h"
#include "country/country_search.h"
#include "country/lookup.h"

namespace orvalgrid {

struct CallOptions {
  std::optional<std::string> countryFile;  // --country-file
  std::optional<std::string> myGrid;       // --my-grid: the locator the path starts from
  PairOptions pair;
};

// The country file, the one named or found (country::LoadCountryFile); none, once said on err,
// when it cannot be had.
std::optional<country::CountryFile> CountriesOrSay(const std::optional<std::string>& file,
                                                   std::FILE* err);

// What a log's record gets from its CALL (--adif --countries): DXCC (empty from cty.dat), CQZ,
// ITUZ and CONT; none for a call without a country.
std::optional<adif::CountryFields> CountryFieldsOf(const country::CountryFile& file,
                                                   std::string_view call);

// Writes the call's lines ("Country:     Fed. Rep. of Germany", ...), with --my-grid the QRB and
// bearing (and the long path's) from the locator's true centre to the country's place and a
// line that says so. Returns the exit status: 0, or 1 for a call without a country or a file
// that cannot be read (said on err); calculation, where given, is the path computed.
int ShowCall(std::string_view call, const CallOptions& options, std::FILE* out, std::FILE* err,
             Calculation* calculation = nullptr);

// Batch lines of one call each: the call, the country's name, DXCC number, continent, CQ zone,
// ITU zone, latitude, longitude and UTC offset, then with --my-grid the QRB and bearing (with
// --long-path the long path's too). A call without a country keeps its line, the rest empty.
int RunCallBatch(const CallOptions& options, int in, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
