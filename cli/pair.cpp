/*
 * Turns two locators into text, either as captioned rows for one pair or as one tab-separated line
 * for each batch line. Both ways take their results from ComputePair through a PairTexts, which
 * also carries the problems to report. The batch handler keeps one PairTexts across lines, so
 * Last() gives the latest.
 */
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

}  // namespace

bool PairLineHandler::Process(std::string_view line, std::uint64_t number, std::string& out,
                              std::string& errors) {
  Tokenize(line, tokens_);
  bool good = true;
  if (tokens_.size() == 2) {
    ComputePair(tokens_[0], tokens_[1], options_.longPath, options_.unit, texts_);
    for (const std::string& problem : texts_.problems) AppendProblem(errors, number, problem);
    good = texts_.problems.empty();
  } else {
    for (std::size_t i = 0; i < 2; ++i) {  // echoed as a pair's locators are
      UpperCaseInto(i < tokens_.size() ? tokens_[i] : std::string_view(), texts_.locators[i]);
    }
    // texts_ still holds the previous line's pair; without clearing it, those results would be
    // written beside this line's locators.
    texts_.calculation.reset();
    texts_.labels.fill(std::nullopt);
    texts_.longPath = {};
    texts_.trueCentres = false;
    AppendProblem(errors, number, "expected two locators, found " + std::to_string(tokens_.size()));
    good = false;
  }

  // A line that failed still gets its row, so output rows stay in step with the lines processed:
  // "JO62QM" alone gives that locator and empty fields.
  AppendPairLine(texts_, options_.longPath, texts_.trueCentres ? kTrueCentresField : "", out);
  return good;
}

void AppendPairLine(const PairTexts& texts, bool longPath, std::string_view mark,
                    std::string& out) {
  AppendEcho(out, texts.locators[0]);
  out += '\t';
  AppendEcho(out, texts.locators[1]);
  for (const std::optional<std::string>& text : texts.labels) {
    // The tab is written even for an empty label, which keeps later fields in their columns.
    out += '\t';
    if (text) out += *text;
  }
  if (longPath) {
    for (const std::string* text : {&texts.longPath.distance, &texts.longPath.bearing}) {
      out += '\t';
      out += *text;
    }
  }
  if (!mark.empty()) {
    out += '\t';
    out += mark;
  }
  out += '\n';
}

// The optional mark at the end of a line is not counted; the long path adds two fields, its
// distance and bearing.
int PairLineHandler::Fields() const { return 2 + kLabelCount + (options_.longPath ? 2 : 0); }

int ShowPair(std::string_view locator1, std::string_view locator2, const PairOptions& options,
             std::FILE* out, std::FILE* err, PairTexts* computed) {
  PairTexts own;
  PairTexts& texts = computed != nullptr ? *computed : own;
  ComputePair(locator1, locator2, options.longPath, options.unit, texts);
  for (const CaptionedText& row : CaptionedRows(texts, options.longPath)) {
    WriteCaptioned(out, row.caption, row.text);
  }
  for (const std::string& problem : texts.problems) {
    Say(err, problem);
  }
  return texts.problems.empty() ? 0 : 1;
}

std::unique_ptr<LineHandler> PairLines(const PairOptions& options) {
  return std::make_unique<PairLineHandler>(options);
}

}  // namespace orvalgrid
