// The country file read in both its forms, and callsigns looked up in it: small files written
// from the format's rules, then the file Debian ships, where it is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "country/country_file.h"
#include "country/lookup.h"

namespace orvalgrid::country {
namespace {

// Reads a file of tests/country/: the same entities in both forms, written from the format's
// rules. Longitudes and UTC offsets are west-positive, as the file has them; the Sicilian entity
// counts only for WAE; UA9's aliases override zones, place, continent and offset.
CountryFile ReadFixture(const char* name) {
  std::ifstream in(std::filesystem::path(ORVALGRID_COUNTRY_FIXTURES) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return CountryFile::Read(bytes.str());
}

// "Italy EU 15 28 42.82 12.58 +1", with " (zone's place)" for an override's.
std::string Said(const CountryFile& file, std::string_view call) {
  const auto answer = Lookup(file, call);
  if (const auto* message = std::get_if<std::string>(&answer)) return *message;
  const Answer& a = std::get<Answer>(answer);
  std::ostringstream out;
  out << a.entity->name << " " << a.values.continent << " " << a.values.cqZone << " "
      << a.values.ituZone << " " << a.values.latitude << " " << a.values.longitude << " "
      << a.values.utcOffset << (a.placeOverridden ? " (zone's place)" : "");
  return out.str();
}

TEST(CountryLookup, FollowsTheFileInEitherForm) {
  const struct {
    std::string_view call, said;
  } rows[] = {
      {"DL1ABC", "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1"},
      {"  dl1abc ", "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1"},  // as a user types it
      {"KH6ABC", "Hawaii OC 31 61 21.12 -157.48 -10"},                // the longest prefix, not K's
      {"K1ABC", "United States NA 5 8 37.60 -91.87 -5"},
      {"K0ABC", "United States NA 4 7 37.60 -91.87 -5"},  // the alias's zones
      {"UA0ABC", "Asiatic Russia AS 19 34 55.88 84.08 +7"},
      {"UA0YAB", "Asiatic Russia OC 17 30 51.72 94.45 +8 (zone's place)"},
      {"VU2ABC", "India AS 22 41 22.50 77.58 +5.5"},
      {"EA8ABC", "Canary Islands AF 33 36 28.32 -15.85 0"},
      // Exact calls win over every prefix, with a "/" in them too.
      {"R9ABC", "European Russia EU 16 29 53.65 41.37 +4"},
      {"R9ABD", "Asiatic Russia AS 17 30 55.88 84.08 +7"},
      {"N2NL/MM", "United States NA 7 8 37.60 -91.87 -5"},
      // A WAE entity is no DXCC entity: its calls are Italy's.
      {"IT9ABC", "Italy EU 15 28 42.82 12.58 +1"},
      {"IT9XYZ", "Italy EU 15 28 42.82 12.58 +1"},
      // Portable calls.
      {"DL1ABC/P", "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1"},
      {"DL1ABC/QRPP", "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1"},
      {"R9ABC/P", "European Russia EU 16 29 53.65 41.37 +4"},  // the exact call under it
      {"DL/K1ABC", "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1"},
      {"K1ABC/DL", "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1"},
      {"K1ABC/KH6", "Hawaii OC 31 61 21.12 -157.48 -10"},
      {"EA8/DL1ABC/P", "Canary Islands AF 33 36 28.32 -15.85 0"},
      {"UA3ABC/9", "Asiatic Russia AS 17 30 55.88 84.08 +7"},
      {"K1ABC/0", "United States NA 4 7 37.60 -91.87 -5"},
      // No country.
      {"K1ABC/MM", "no country for 'K1ABC/MM': maritime mobile"},
      {"dl1abc/am", "no country for 'DL1ABC/AM': aeronautical mobile"},
      {"QQ1ABC", "no country for 'QQ1ABC': no prefix of the country file begins it"},
      {"K1-ABC", "no country for 'K1-ABC': a callsign has only letters, digits and '/'"},
      {"/", "no country for '/': not a callsign"},
      {"  ", "no call given"},
  };
  const CountryFile csv = ReadFixture("cty.csv"), dat = ReadFixture("cty.dat");
  for (const auto& row : rows) {
    EXPECT_EQ(Said(csv, row.call), row.said) << row.call;
    EXPECT_EQ(Said(dat, row.call), row.said) << row.call << " in cty.dat";
  }
  const Answer germany = std::get<Answer>(Lookup(csv, "DL1ABC"));
  EXPECT_EQ(germany.call, "DL1ABC");
  EXPECT_EQ(germany.entity->dxcc, 230);
  EXPECT_EQ(germany.entity->primaryPrefix, "DL");
  EXPECT_FALSE(std::get<Answer>(Lookup(dat, "DL1ABC")).entity->dxcc) << "cty.dat has none";
  EXPECT_EQ(csv.Entities(), 8u);
}

TEST(CountryFile, NamesTheLineThatCannotBeRead) {
  const struct {
    std::string_view bytes, message;
  } rows[] = {
      {"", "it holds no entity"},
      {"\n\n", "it holds no entity"},
      {"DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL\n", "line 1: the aliases do not end with ';'"},
      {"I,Italy,248,EU,15,28,42.82,-12.58,-1.0,I;\nDL,Germany,230,EU,x,28,51,-10,-1,DL;\n",
       "line 2: CQ zone 'x' is not a zone from 1 to 40"},
      {"DL,Germany,230,EU,14,91,51.00,-10.00,-1.0,DL;",
       "line 1: ITU zone '91' is not a zone from 1 "
       "to 90"},
      {"DL,Germany,230,EU,14,28,90.50,-10.00,-1.0,DL;",
       "line 1: latitude '90.50' is beyond 90 degrees"},
      {"DL,Germany,230,EU,14,28,51.00,-10.,-1.0,DL;", "line 1: longitude '-10.' is not a number"},
      {"DL,Germany,230,XX,14,28,51.00,-10.00,-1.0,DL;",
       "line 1: continent 'XX' is not one of AF, AN, AS, EU, NA, OC, SA"},
      {"DL,Germany,two,EU,14,28,51.00,-10.00,-1.0,DL;", "line 1: DXCC 'two' is not a number"},
      {"DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL(14;",
       "line 1: alias 'DL(14' is not a call or prefix with overrides"},
      {"DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL<51.0>;",
       "line 1: place '51.0' is not latitude/longitude"},
      {"DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL (14);",
       "line 1: alias '(14)' names no call or prefix"},
      {"DL,Germany,230,EU\n",
       "line 1: expected an entity: primary prefix, name, DXCC, continent, CQ zone, ITU zone, "
       "latitude, longitude, UTC offset and aliases, separated by commas"},
      {"Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DA,\n    DL\n",
       "line 1: the aliases do not end with ';'"},
      {"Italy: 15: 28: EU: 42.82: -12.58: -1.0: I:\n    I;\nGermany: 14: 28: EU: 51.00:\n",
       "line 3: expected an entity: name, CQ zone, ITU zone, continent, latitude, longitude, UTC "
       "offset and primary prefix, each ended by ':'"},
  };
  for (const auto& row : rows) {
    try {
      CountryFile::Read(row.bytes);
      ADD_FAILURE() << row.bytes << ": read";
    } catch (const CountryFileError& e) {
      EXPECT_EQ(e.what(), row.message) << row.bytes;
    }
  }
  // A name with a comma in it, and Windows line ends.
  const CountryFile file = CountryFile::Read(
      "VK9X,Christmas Island, AU,35,OC,29,54,-10.50,"
      "-105.67,-7.0,VK9X;\r\n");
  EXPECT_EQ(Said(file, "VK9XY"), "Christmas Island, AU OC 29 54 -10.50 105.67 +7");
}

// The country file that loggers keep current, as Debian ships it: both forms give every entity's
// prefix the same answer (the names aside: cty.dat shortens some), and the rules' examples come
// out as the file says.
TEST(CountryLookup, AgreesInBothFormsOfTheRealFile) {
  const std::filesystem::path folder = "/usr/share/hamradio-files";
  if (!std::filesystem::exists(folder / "cty.csv"))
    GTEST_SKIP() << "hamradio-files is not installed";
  const auto read = [&](const char* name) {
    std::ifstream in(folder / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return CountryFile::Read(bytes.str());
  };
  const CountryFile csv = read("cty.csv"), dat = read("cty.dat");
  EXPECT_GT(csv.Entities(), 300u);
  EXPECT_EQ(csv.Entities(), dat.Entities());
  std::ifstream lines(folder / "cty.csv");
  int compared = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '*') continue;
    const std::string prefix = line.substr(0, line.find(','));
    const std::string call = prefix.substr(0, prefix.find('/')) + "1XYZ";
    const auto inCsv = Lookup(csv, call), inDat = Lookup(dat, call);
    ASSERT_EQ(inCsv.index(), inDat.index()) << call;
    if (const auto* answer = std::get_if<Answer>(&inCsv)) {
      const Answer& other = std::get<Answer>(inDat);
      EXPECT_EQ(answer->entity->primaryPrefix, other.entity->primaryPrefix) << call;
      EXPECT_EQ(answer->values, other.values) << call;
      EXPECT_EQ(answer->placeOverridden, other.placeOverridden) << call;
    }
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(csv.Entities()));
  EXPECT_EQ(Said(csv, "DL1ABC"), "Fed. Rep. of Germany EU 14 28 51.00 10.00 +1");
  EXPECT_EQ(Said(csv, "UA3ABC/9").substr(0, 14), "Asiatic Russia");
  EXPECT_EQ(Said(csv, "IT9ABC").substr(0, 5), "Italy");
  EXPECT_EQ(Said(csv, "N2NL/MM"), "United States NA 7 8 37.60 -91.87 -5");
  EXPECT_EQ(Said(csv, "K1ABC/MM"), "no country for 'K1ABC/MM': maritime mobile");
}

}  // namespace
}  // namespace orvalgrid::country
