/*
 * Answers calls with the country, zones and place that country::Lookup finds in the loaded country
 * file, and with the path from the own locator when --my-grid is given. Prepared comes first for a
 * single call and for a batch: it checks the locator, then loads the file, and none from it ends
 * the run with status 1. ShowCall writes captioned rows for one call, while CallLineHandler turns
 * batch lines into TAB-separated ones. The handlers share the options and the file by reference
 * but keep their own buffers and paths.
 */
#include "cli/call.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/grid.h"
#include "calc/problem_text.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"
#include "country/call_texts.h"
#include "country/country_search.h"
#include "country/lookup.h"

namespace orvalgrid {
namespace {

// The locator's problem for --my-grid, or empty.
std::string MyGridProblem(const CallOptions& options) {
  if (!options.myGrid) return {};
  const std::string problem = LocatorProblem(*options.myGrid);
  return problem.empty() ? problem : "--my-grid: " + problem;
}

// Holds references to the options and the country file, so both must outlive it. Its buffers and
// paths belong to one chunk of lines and need no lock.
class CallLineHandler : public LineHandler {
 public:
  CallLineHandler(const CallOptions& options, const country::CountryFile& file)
      : options_(options), file_(file) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    // Starts as the message for a wrong count and is replaced by the lookup's answer or message
    // when there is just one token, so one test below handles both kinds of bad line.
    std::variant<country::Answer, std::string> found =
        "expected one call, found " + std::to_string(tokens_.size());
    if (tokens_.size() == 1) found = country::Lookup(file_, tokens_[0]);
    UpperCaseInto(tokens_.empty() ? std::string_view() : tokens_[0], call_);
    AppendEcho(out, call_);
    const auto* answer = std::get_if<country::Answer>(&found);
    if (answer == nullptr) {
      // The call is already written, so the separators left are one fewer than the fields: 8 for
      // the plain 9, 12 for the 13 with --my-grid and --long-path. The columns stay in place on a
      // bad line.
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
      // PathTo dereferences --my-grid, so the call must stay behind this test.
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
      found = paths_
                  .emplace(place, country::CountryPair(*options_.myGrid, answer, options_.pair.unit,
                                                       options_.pair.longPath))
                  .first;
    }
    return found->second;
  }

  int Fields() const override {
    // Must agree with what Process writes: 9 fields without --my-grid, 11 with it, 13 with
    // --long-path too. --long-path alone adds nothing, as there is no path.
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
std::optional<country::CountryFile> Prepared(const CallOptions& options, std::FILE* err) {
  // Checked before the file is loaded, so a mistyped locator is reported without reading the file.
  if (const std::string problem = MyGridProblem(options); !problem.empty()) {
    Say(err, problem);
    return std::nullopt;
  }
  return CountriesOrSay(options.countryFile, err);
}

}  // namespace

std::optional<country::CountryFile> CountriesOrSay(const std::optional<std::string>& file,
                                                   std::FILE* err) {
  auto loaded = country::LoadCountryFile(file);
  if (const auto* message = std::get_if<std::string>(&loaded)) {
    Say(err, *message);
    return std::nullopt;
  }
  return std::move(std::get<country::CountryFile>(loaded));
}

std::optional<adif::CountryFields> CountryFieldsOf(const country::CountryFile& file,
                                                   std::string_view call) {
  const auto found = country::Lookup(file, call);
  const auto* answer = std::get_if<country::Answer>(&found);
  // The lookup's message is dropped here; the caller learns just that there are no fields to add.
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
  std::optional<PairTexts> path;
  if (options.myGrid) {
    path = country::CountryPair(*options.myGrid, answer, options.pair.unit, options.pair.longPath);
  }
  for (const country::CallRow& row :
       country::CallRows(answer, path ? &*path : nullptr, options.pair.longPath)) {
    WriteCaptioned(out, row.caption, row.text);
  }
  // Left untouched without --my-grid or after a failure, so a status of 0 alone does not tell the
  // caller that it was filled.
  if (calculation != nullptr && path) *calculation = *path->calculation;
  return 0;
}

int RunCallBatch(const CallOptions& options, int in, std::FILE* out, std::FILE* err) {
  const std::optional<country::CountryFile> file = Prepared(options, err);
  if (!file) return 1;
  // The factory captures the options and the file by reference; both live until RunBatch returns,
  // and the handlers read the one loaded file.
  return RunBatch(in, out, err, [&] { return std::make_unique<CallLineHandler>(options, *file); });
}

}  // namespace orvalgrid
