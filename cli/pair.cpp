#include "cli/pair.h"

#include <string>
#include <vector>

#include "calc/long_path.h"
#include "calc/pass.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"
#include "extended/exceptions.h"

namespace orvalgrid {
namespace {

constexpr std::string_view kLongPathCaptions[2] = {"QRB LP", "Bearing LP"};

class PairLineHandler : public LineHandler {
 public:
  explicit PairLineHandler(bool longPath) : longPath_(longPath) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    for (std::size_t i = 0; i < 2; ++i) {
      UpperCaseInto(i < tokens_.size() ? tokens_[i] : std::string_view(), locator_[i]);
    }
    LongPathTexts longPath;
    bool good = true;
    if (tokens_.size() == 2) {
      try {
        const Calculation calculation = Recalculate(locator_[0], locator_[1], labels_);
        if (longPath_) longPath = LongPath(calculation);
      } catch (const Exception& fault) {  // the line keeps the texts written before the fault
        AppendProblem(errors, number, fault.Message());
        good = false;
      }
      for (const std::string& locator : locator_) {
        const std::string problem = LocatorProblem(locator);
        if (problem.empty()) continue;
        AppendProblem(errors, number, problem);
        good = false;
      }
    } else {
      labels_.fill(std::nullopt);
      AppendProblem(errors, number,
                    "expected two locators, found " + std::to_string(tokens_.size()));
      good = false;
    }

    AppendEcho(out, locator_[0]);
    out += '\t';
    AppendEcho(out, locator_[1]);
    for (const std::optional<std::string>& text : labels_) {
      out += '\t';
      if (text) out += *text;
    }
    if (longPath_) {
      for (const std::string* text : {&longPath.distance, &longPath.bearing}) {
        out += '\t';
        out += *text;
      }
    }
    out += '\n';
    return good;
  }

  int Fields() const override { return 2 + kLabelCount + (longPath_ ? 2 : 0); }

 private:
  bool longPath_;
  std::vector<std::string_view> tokens_;
  std::string locator_[2];
  LabelTexts labels_;
};

}  // namespace

int ShowPair(std::string_view locator1, std::string_view locator2, bool longPath, std::FILE* out,
             std::FILE* err) {
  std::string locator[2];
  UpperCaseInto(locator1, locator[0]);
  UpperCaseInto(locator2, locator[1]);
  LabelTexts labels;
  const Calculation calculation = Recalculate(locator[0], locator[1], labels);
  for (int i = 0; i < kLabelCount; ++i)
    WriteCaptioned(out, kLabelCaptions[i], labels[i].value_or(""));
  if (longPath) {
    const LongPathTexts texts = LongPath(calculation);
    WriteCaptioned(out, kLongPathCaptions[0], texts.distance);
    WriteCaptioned(out, kLongPathCaptions[1], texts.bearing);
  }
  int status = 0;
  for (const std::string& text : locator) {
    const std::string problem = LocatorProblem(text);
    if (problem.empty()) continue;
    std::fprintf(err, "orvalgrid-qrb: %s\n", problem.c_str());
    status = 1;
  }
  return status;
}

std::unique_ptr<LineHandler> PairLines(bool longPath) {
  return std::make_unique<PairLineHandler>(longPath);
}

}  // namespace orvalgrid
