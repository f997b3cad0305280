/*
 * Writes sun or moon results for a pair of ends, as captioned lines for one pair or as
 * tab-separated rows for batch input. Both ways build the ends with EndsFor, which gathers
 * problems in them instead of stopping at the first, and compute the almanac only when there are
 * none. The country file is loaded once, before any pair is handled, and the batch handlers share
 * it through a const pointer.
 */
#include "cli/almanac.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "almanac/path_almanac.h"
#include "cli/batch.h"
#include "cli/call.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"
#include "country/lookup.h"

namespace orvalgrid {
namespace {

using Body = AlmanacOptions::Body;

// The two ends: two locators, or with the country file a locator and a call's country (whose
// name goes to country), what is wrong with the call among the problems.
almanac::Ends EndsFor(std::string_view first, std::string_view second,
                      const country::CountryFile* countries, std::string* country = nullptr) {
  // The pointer alone decides how the second text is read: without a file it is a locator, with
  // one it is a call.
  if (countries == nullptr) return almanac::EndsOf(first, second);
  const auto found = country::Lookup(*countries, second);
  if (const auto* answer = std::get_if<country::Answer>(&found)) {
    if (country != nullptr) *country = answer->entity->name;
    return almanac::EndsToPlace(first, country::PlaceOf(answer->values), answer->call);
  }
  // The lookup gave a message instead of an answer. The ends are still built, with an empty place
  // for the second, so that the call can be echoed in upper case and the lookup's message joins
  // whatever is wrong with the first.
  std::string call;
  UpperCaseInto(Trimmed(second), call);
  almanac::Ends ends = almanac::EndsToPlace(first, {}, std::move(call));
  ends.problems.push_back(std::get<std::string>(found));
  return ends;
}

std::vector<almanac::AlmanacLine> LinesOf(const almanac::Ends& ends,
                                          const AlmanacOptions& options) {
  if (options.body == Body::kSun) {
    return almanac::SunLines(almanac::SunDayAt(options.time, ends.places));
  }
  return almanac::MoonLines(almanac::MoonDayAt(options.time, ends.places));
}

std::vector<std::string> FieldsOf(const almanac::Ends& ends, const AlmanacOptions& options) {
  if (options.body == Body::kSun) {
    return almanac::SunFields(almanac::SunDayAt(options.time, ends.places));
  }
  return almanac::MoonFields(almanac::MoonDayAt(options.time, ends.places));
}

// Keeps a reference to the options and a pointer to the file, so both must outlive the handler.
// tokens_ is a member only to reuse its storage from line to line.
class AlmanacLineHandler : public LineHandler {
 public:
  AlmanacLineHandler(const AlmanacOptions& options, const country::CountryFile* countries)
      : options_(options), countries_(countries) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    // A missing token reads as empty, so a short line still goes through EndsFor and gets its two
    // echoed columns.
    const auto token = [&](std::size_t i) {
      return i < tokens_.size() ? tokens_[i] : std::string_view();
    };
    const almanac::Ends ends = EndsFor(token(0), token(1), countries_);
    std::vector<std::string> problems = ends.problems;
    if (tokens_.size() != 2) {
      // A wrong count replaces what EndsFor found, which would only blame absent or misplaced
      // tokens. Three locators on a line give the single message "expected two locators, found 3".
      problems = {std::string(countries_ != nullptr ? "expected a locator and a call"
                                                    : "expected two locators") +
                  ", found " + std::to_string(tokens_.size())};
    }
    AppendEcho(out, ends.locators[0]);
    out += '\t';
    AppendEcho(out, ends.locators[1]);
    if (problems.empty()) {
      for (const std::string& field : FieldsOf(ends, options_)) {
        out += '\t';
        out += field;
      }
    } else {
      // Both ends are already written, so one tab for each remaining field keeps the columns
      // aligned: a row of 10 fields would get 8 tabs here.
      out.append(static_cast<std::size_t>(Fields() - 2), '\t');
    }
    out += '\n';
    for (const std::string& problem : problems) AppendProblem(errors, number, problem);
    return problems.empty();
  }

  // Must match the columns Process writes, because RunBatch also pads a line that is too long by
  // this number.
  int Fields() const override {
    return 2 + (options_.body == Body::kSun ? almanac::kSunFields : almanac::kMoonFields);
  }

 private:
  const AlmanacOptions& options_;
  const country::CountryFile* countries_;
  std::vector<std::string_view> tokens_;
};

// The country file where the second end is a call's country; none where it is not needed.
// False once said on err that it cannot be had.
bool CountriesFor(const AlmanacOptions& options, std::optional<country::CountryFile>& countries,
                  std::FILE* err) {
  // Leaves countries empty, which makes EndsFor take the second text as a locator.
  if (!options.toCall) return true;
  countries = CountriesOrSay(options.countryFile, err);
  return countries.has_value();
}

}  // namespace

int ShowAlmanac(std::string_view locator1, std::string_view second, const AlmanacOptions& options,
                std::FILE* out, std::FILE* err) {
  std::optional<country::CountryFile> countries;
  if (!CountriesFor(options, countries, err)) return 1;
  std::string country;
  const almanac::Ends ends = EndsFor(locator1, second, countries ? &*countries : nullptr, &country);
  // All problems are said before giving up, so a bad locator and an unknown call show in one run.
  for (const std::string& problem : ends.problems) Say(err, problem);
  if (!ends.problems.empty()) return 1;
  for (const almanac::AlmanacLine& line : LinesOf(ends, options)) {
    WriteCaptioned(out, line.caption, line.text);
  }
  if (countries) {
    WriteCaptioned(out, "Place 2", "the country's place (" + country + "), not the station's");
  }
  return 0;
}

int RunAlmanacBatch(const AlmanacOptions& options, int in, std::FILE* out, std::FILE* err) {
  std::optional<country::CountryFile> countries;
  if (!CountriesFor(options, countries, err)) return 1;
  const country::CountryFile* file = countries ? &*countries : nullptr;
  // The handlers point into countries above, which lives until RunBatch has returned.
  return RunBatch(in, out, err,
                  [&] { return std::make_unique<AlmanacLineHandler>(options, file); });
}

}  // namespace orvalgrid
