#include "cli/pair.h"

#include <string>
#include <vector>

#include "calc/grid.h"
#include "calc/pair_texts.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"

namespace orvalgrid {
namespace {

// How a batch line marks a pair between true centres: its last field.
constexpr std::string_view kTrueCentresField = "true centres";

class PairLineHandler : public LineHandler {
 public:
  explicit PairLineHandler(const PairOptions& options) : options_(options) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    for (std::size_t i = 0; i < 2; ++i) {
      UpperCaseInto(i < tokens_.size() ? tokens_[i] : std::string_view(), locator_[i]);
    }
    bool good = true;
    if (tokens_.size() == 2) {
      ComputePair(locator_, options_.longPath, options_.unit, texts_);
      for (const std::string& problem : texts_.problems) AppendProblem(errors, number, problem);
      good = texts_.problems.empty();
    } else {
      texts_.labels.fill(std::nullopt);
      texts_.longPath = {};
      texts_.trueCentres = false;
      AppendProblem(errors, number,
                    "expected two locators, found " + std::to_string(tokens_.size()));
      good = false;
    }

    AppendEcho(out, locator_[0]);
    out += '\t';
    AppendEcho(out, locator_[1]);
    for (const std::optional<std::string>& text : texts_.labels) {
      out += '\t';
      if (text) out += *text;
    }
    if (options_.longPath) {
      for (const std::string* text : {&texts_.longPath.distance, &texts_.longPath.bearing}) {
        out += '\t';
        out += *text;
      }
    }
    if (texts_.trueCentres) {
      out += '\t';
      out += kTrueCentresField;
    }
    out += '\n';
    return good;
  }

  int Fields() const override { return 2 + kLabelCount + (options_.longPath ? 2 : 0); }

 private:
  PairOptions options_;
  std::vector<std::string_view> tokens_;
  std::string locator_[2];
  PairTexts texts_;
};

}  // namespace

int ShowPair(std::string_view locator1, std::string_view locator2, const PairOptions& options,
             std::FILE* out, std::FILE* err) {
  std::string locator[2];
  UpperCaseInto(locator1, locator[0]);
  UpperCaseInto(locator2, locator[1]);
  PairTexts texts;
  ComputePair(locator, options.longPath, options.unit, texts);
  for (int i = 0; i < kLabelCount; ++i)
    WriteCaptioned(out, kLabelCaptions[i], texts.labels[i].value_or(""));
  if (options.longPath) {
    WriteCaptioned(out, kLongPathCaptions[0], texts.longPath.distance);
    WriteCaptioned(out, kLongPathCaptions[1], texts.longPath.bearing);
  }
  if (texts.trueCentres) WriteCaptioned(out, kTrueCentresCaption, kTrueCentresLine);
  for (const std::string& problem : texts.problems) {
    Say(err, problem);
  }
  return texts.problems.empty() ? 0 : 1;
}

std::unique_ptr<LineHandler> PairLines(const PairOptions& options) {
  return std::make_unique<PairLineHandler>(options);
}

}  // namespace orvalgrid
