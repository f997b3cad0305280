#include "cli/call.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/grid.h"
#include "calc/long_path.h"
#include "calc/problem_text.h"
#include "calc/true_path.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"
#include "country/lookup.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvalgrid {
namespace {

// A country file is some hundreds of kB: anything far larger is not one, and is not read.
constexpr std::uintmax_t kLargestCountryFile = 16 << 20;
constexpr const char* kFileNames[] = {"cty.csv", "cty.dat"};

// The folders searched when neither the option nor the environment names a file, in order.
std::vector<std::filesystem::path> CountryFolders() {
  std::vector<std::filesystem::path> folders;
#ifdef _WIN32
  if (const char* appData = std::getenv("APPDATA"); appData != nullptr && *appData != '\0') {
    folders.push_back(std::filesystem::path(appData) / "Orvalgrid");
  }
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  if (length > 0 && length < MAX_PATH)
    folders.push_back(std::filesystem::path(program).parent_path());
#else
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    folders.push_back(std::filesystem::path(data) / "orvalgrid");
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folders.push_back(std::filesystem::path(home) / ".local/share/orvalgrid");
  }
  folders.emplace_back("/usr/share/hamradio-files");
#endif
  return folders;
}

std::variant<country::CountryFile, std::string> ReadCountryFile(const std::filesystem::path& path) {
  const std::string named = "country file " + Quoted(path.string());
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return named + ": " + error.message();
  if (size > kLargestCountryFile) return named + ": larger than 16 MiB, not a country file";
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return named + ": cannot be read";
  try {
    return country::CountryFile::Read(bytes);
  } catch (const country::CountryFileError& e) {
    return named + ": " + e.what();
  }
}

// "+1" as "UTC+1", "0" as "UTC".
std::string LocalTimeText(const std::string& offset) {
  return offset == "0" ? "UTC" : "UTC" + offset;
}

std::string_view PlaceWord(const country::Answer& answer) {
  return answer.placeOverridden ? "its zone's place" : "the country's place";
}

// The locator's problem for --my-grid, or empty.
std::string MyGridProblem(const CallOptions& options) {
  if (!options.myGrid) return {};
  const std::string problem = LocatorProblem(*options.myGrid);
  return problem.empty() ? problem : "--my-grid: " + problem;
}

class CallLineHandler : public LineHandler {
 public:
  CallLineHandler(const CallOptions& options, const country::CountryFile& file)
      : options_(options), file_(file) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    std::variant<country::Answer, std::string> found =
        "expected one call, found " + std::to_string(tokens_.size());
    if (tokens_.size() == 1) found = country::Lookup(file_, tokens_[0]);
    UpperCaseInto(tokens_.empty() ? std::string_view() : tokens_[0], call_);
    AppendEcho(out, call_);
    const auto* answer = std::get_if<country::Answer>(&found);
    if (answer == nullptr) {
      out.append(static_cast<std::size_t>(Fields() - 1), '\t');
      out += '\n';
      AppendProblem(errors, number, std::get<std::string>(found));
      return false;
    }
    const country::Values& v = answer->values;
    const std::string dxcc = answer->entity->dxcc ? std::to_string(*answer->entity->dxcc) : "";
    for (const std::string_view field : {std::string_view(answer->entity->name),
                                         std::string_view(dxcc), std::string_view(v.continent)}) {
      out += '\t';
      out += field;
    }
    for (const int zone : {v.cqZone, v.ituZone}) {
      out += '\t';
      out += std::to_string(zone);
    }
    for (const std::string* field : {&v.latitude, &v.longitude, &v.utcOffset}) {
      out += '\t';
      out += *field;
    }
    if (options_.myGrid) {
      const PairTexts& path = PathTo(*answer);
      for (const Label label : {kDistance, kBearing}) {
        out += '\t';
        out += path.labels[label].value_or("");
      }
      if (options_.pair.longPath) {
        out += '\t';
        out += path.longPath.distance;
        out += '\t';
        out += path.longPath.bearing;
      }
    }
    out += '\n';
    return true;
  }

  // The path to the answer's place, computed once for each place of the file (a few hundred).
  const PairTexts& PathTo(const country::Answer& answer) {
    const std::string place = answer.values.latitude + " " + answer.values.longitude;
    auto found = paths_.find(place);
    if (found == paths_.end()) {
      found = paths_.emplace(place, CountryPair(*options_.myGrid, answer, options_.pair)).first;
    }
    return found->second;
  }

  int Fields() const override {
    return 9 + (options_.myGrid ? 2 : 0) + (options_.myGrid && options_.pair.longPath ? 2 : 0);
  }

 private:
  const CallOptions& options_;
  const country::CountryFile& file_;
  std::vector<std::string_view> tokens_;
  std::string call_;
  std::unordered_map<std::string, PairTexts> paths_;
};

// The country file for the options, or none once what is wrong is said.
std::optional<country::CountryFile> Prepared(const CallOptions& options, std::FILE* err);

}  // namespace

std::variant<country::CountryFile, std::string> LoadCountryFile(
    const std::optional<std::string>& option) {
  if (option) return ReadCountryFile(*option);
  if (const char* named = std::getenv("ORVALGRID_COUNTRY_FILE");
      named != nullptr && *named != '\0') {
    return ReadCountryFile(named);
  }
  for (const std::filesystem::path& folder : CountryFolders()) {
    for (const char* name : kFileNames) {
      std::error_code error;
      if (std::filesystem::is_regular_file(folder / name, error))
        return ReadCountryFile(folder / name);
    }
  }
  return std::string(
      "no country file found: give one with --country-file FILE or ORVALGRID_COUNTRY_FILE, put "
      "cty.csv into the user's data folder, or install hamradio-files");
}

namespace {

std::optional<country::CountryFile> Prepared(const CallOptions& options, std::FILE* err) {
  if (const std::string problem = MyGridProblem(options); !problem.empty()) {
    Say(err, problem);
    return std::nullopt;
  }
  auto loaded = LoadCountryFile(options.countryFile);
  if (const auto* message = std::get_if<std::string>(&loaded)) {
    Say(err, *message);
    return std::nullopt;
  }
  return std::move(std::get<country::CountryFile>(loaded));
}

}  // namespace

PairTexts CountryPair(std::string_view grid, const country::Answer& answer,
                      const PairOptions& options) {
  PairTexts pair;
  UpperCaseInto(grid, pair.locators[0]);
  pair.calculation = TrueCalculation({CentreOf(grid), country::PlaceOf(answer.values)});
  pair.labels = LabelsOf(*pair.calculation, options.unit);
  if (options.longPath) pair.longPath = LongPath(*pair.calculation, options.unit);
  return pair;
}

std::optional<adif::CountryFields> CountryFieldsOf(const country::CountryFile& file,
                                                   std::string_view call) {
  const auto found = country::Lookup(file, call);
  const auto* answer = std::get_if<country::Answer>(&found);
  if (answer == nullptr) return std::nullopt;
  return adif::CountryFields{answer->entity->dxcc ? std::to_string(*answer->entity->dxcc) : "",
                             std::to_string(answer->values.cqZone),
                             std::to_string(answer->values.ituZone), answer->values.continent};
}

int ShowCall(std::string_view call, const CallOptions& options, std::FILE* out, std::FILE* err,
             Calculation* calculation) {
  const std::optional<country::CountryFile> file = Prepared(options, err);
  if (!file) return 1;
  const auto found = country::Lookup(*file, call);
  if (const auto* message = std::get_if<std::string>(&found)) {
    Say(err, *message);
    return 1;
  }
  const country::Answer& answer = std::get<country::Answer>(found);
  const country::Values& v = answer.values;
  WriteCaptioned(out, "Call", answer.call);
  WriteCaptioned(out, "Country", answer.entity->name);
  WriteCaptioned(out, "DXCC", answer.entity->dxcc ? std::to_string(*answer.entity->dxcc) : "");
  WriteCaptioned(out, "Continent", v.continent);
  WriteCaptioned(out, "CQ zone", std::to_string(v.cqZone));
  WriteCaptioned(out, "ITU zone", std::to_string(v.ituZone));
  WriteCaptioned(out, "Position",
                 v.latitude + ", " + v.longitude + " (" + std::string(PlaceWord(answer)) + ")");
  WriteCaptioned(out, "Local time", LocalTimeText(v.utcOffset));
  if (!options.myGrid) return 0;
  const PairTexts path = CountryPair(*options.myGrid, answer, options.pair);
  WriteCaptioned(out, kLabelCaptions[kDistance], path.labels[kDistance].value_or(""));
  WriteCaptioned(out, kLabelCaptions[kBearing], path.labels[kBearing].value_or(""));
  if (options.pair.longPath) {
    WriteCaptioned(out, kLongPathCaptions[0], path.longPath.distance);
    WriteCaptioned(out, kLongPathCaptions[1], path.longPath.bearing);
  }
  std::string grid;
  UpperCaseInto(*options.myGrid, grid);
  WriteCaptioned(out, "Path",
                 "from the true centre of " + grid + " to " + std::string(PlaceWord(answer)) +
                     ", not the station's");
  if (calculation != nullptr) *calculation = *path.calculation;
  return 0;
}

int RunCallBatch(const CallOptions& options, int in, std::FILE* out, std::FILE* err) {
  const std::optional<country::CountryFile> file = Prepared(options, err);
  if (!file) return 1;
  return RunBatch(in, out, err, [&] { return std::make_unique<CallLineHandler>(options, *file); });
}

}  // namespace orvalgrid
