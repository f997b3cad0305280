// The country file read from any bytes, and calls looked up in what was read: no crash, a file
// refused with a line's message, and every answer within the zones' ranges. The bytes' last line
// is also looked up as a call in a fixed file.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "country/country_file.h"
#include "country/lookup.h"
#include "fuzz/fuzz_check.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

constexpr std::string_view kFile =
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W =N2NL/MM(7) K0(4)[7];\n"
    "KH6,Hawaii,110,OC,31,61,21.12,157.48,10.0,AH6 KH6;\n"
    "UA9,Asiatic Russia,15,AS,17,30,55.88,-84.08,-7.0,UA9 R9 UA0(19)[34] "
    "UA0Y<51.72/-94.45>{OC}~-8.0~;\n"
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9 =IT9XYZ;\n";

void CheckLookup(const country::CountryFile& file, std::string_view call) {
  const auto found = country::Lookup(file, call);
  if (const auto* message = std::get_if<std::string>(&found)) {
    Require(message->starts_with("no country for ") || *message == "no call given",
            "a refusal says there is no country: " + *message);
    return;
  }
  const country::Answer& answer = std::get<country::Answer>(found);
  Require(answer.entity != nullptr, "an answer names its entity");
  Require(answer.values.cqZone >= 1 && answer.values.cqZone <= 40, "a CQ zone from 1 to 40");
  Require(answer.values.ituZone >= 1 && answer.values.ituZone <= 90, "an ITU zone from 1 to 90");
  const GridCentre place = country::PlaceOf(answer.values);
  Require(place.latitude.denominator > 0 && place.longitude.denominator > 0,
          "a place of exact decimals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const country::CountryFile fixed = country::CountryFile::Read(kFile);
  const std::size_t lastLine = bytes.rfind('\n');
  CheckLookup(fixed, lastLine == std::string_view::npos ? bytes : bytes.substr(lastLine + 1));
  try {
    const country::CountryFile file = country::CountryFile::Read(bytes);
    Require(file.Entities() > 0, "a file read holds an entity");
    // Each line's first word, as a call: the prefixes and calls of the file among them.
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
      const std::string_view line = bytes.substr(at, end - at);
      CheckLookup(file, line.substr(0, line.find_first_of(",: ")));
      at = end + 1;
    }
  } catch (const country::CountryFileError& e) {
    const std::string_view message = e.what();
    Require(message.starts_with("line ") || message == "it holds no entity",
            "a refusal names its line: " + std::string(message));
  }
  return 0;
}
