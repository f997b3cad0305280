#include "cli/almanac.h"

#include <string>
#include <vector>

#include "almanac/path_almanac.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"

namespace orvalgrid {
namespace {

using Body = AlmanacOptions::Body;

std::vector<almanac::AlmanacLine> LinesOf(const almanac::Ends& ends,
                                          const AlmanacOptions& options) {
  if (options.body == Body::kSun) {
    return almanac::SunLines(almanac::SunDayAt(almanac::DayStart(options.time), ends.places));
  }
  return almanac::MoonLines(almanac::MoonDayAt(options.time, ends.places));
}

std::vector<std::string> FieldsOf(const almanac::Ends& ends, const AlmanacOptions& options) {
  if (options.body == Body::kSun) {
    return almanac::SunFields(almanac::SunDayAt(almanac::DayStart(options.time), ends.places));
  }
  return almanac::MoonFields(almanac::MoonDayAt(options.time, ends.places));
}

class AlmanacLineHandler : public LineHandler {
 public:
  explicit AlmanacLineHandler(const AlmanacOptions& options) : options_(options) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    const auto token = [&](std::size_t i) {
      return i < tokens_.size() ? tokens_[i] : std::string_view();
    };
    const almanac::Ends ends = almanac::EndsOf(token(0), token(1));
    std::vector<std::string> problems = ends.problems;
    if (tokens_.size() != 2) {
      problems = {"expected two locators, found " + std::to_string(tokens_.size())};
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
      out.append(static_cast<std::size_t>(Fields() - 2), '\t');
    }
    out += '\n';
    for (const std::string& problem : problems) AppendProblem(errors, number, problem);
    return problems.empty();
  }

  int Fields() const override {
    return 2 + (options_.body == Body::kSun ? almanac::kSunFields : almanac::kMoonFields);
  }

 private:
  AlmanacOptions options_;
  std::vector<std::string_view> tokens_;
};

}  // namespace

int ShowAlmanac(std::string_view locator1, std::string_view locator2, const AlmanacOptions& options,
                std::FILE* out, std::FILE* err) {
  const almanac::Ends ends = almanac::EndsOf(locator1, locator2);
  for (const std::string& problem : ends.problems) Say(err, problem);
  if (!ends.problems.empty()) return 1;
  for (const almanac::AlmanacLine& line : LinesOf(ends, options)) {
    WriteCaptioned(out, line.caption, line.text);
  }
  return 0;
}

std::unique_ptr<LineHandler> AlmanacLines(const AlmanacOptions& options) {
  return std::make_unique<AlmanacLineHandler>(options);
}

}  // namespace orvalgrid
