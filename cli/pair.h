// Pairs of locators: the window's six results, and the long path on request.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/pair_texts.h"
#include "calc/units.h"
#include "cli/batch.h"

namespace orvalgrid {

// How a pair is shown: with the long path or not, and the unit of its distances.
struct PairOptions {
  bool longPath = false;
  Unit unit = Unit::kKilometres;
};

// Writes the captions and texts of the pair's six results to out, "QRB:         1022.592 km",
// a caption alone where the window would leave its label empty, then with the long path its
// distance and bearing ("QRB LP:", "Bearing LP:"); the locators are taken in any case. Two
// six-character locators are computed as the window computes them; any other pair of 2 to 12
// characters between the true centres of the cells, which a last line says ("Centres:     true
// centres of the cells"). Says on err what is wrong with a locator that is not one. Returns the
// exit status: 0, or 1 when a locator was not understood; texts, where given, is the pair
// computed, for the writers that follow.
int ShowPair(std::string_view locator1, std::string_view locator2, const PairOptions& options,
             std::FILE* out, std::FILE* err, PairTexts* texts = nullptr);

// Batch lines "LOC1 LOC2" (white space or commas between them, any case): LOC1, LOC2
// (upper-cased) and the six texts, with the long path its two, and for a pair computed between
// true centres one more field, "true centres". Last() is the pair of the last line, for the
// writers that follow it.
class PairLineHandler : public LineHandler {
 public:
  explicit PairLineHandler(const PairOptions& options) : options_(options) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override;
  int Fields() const override;
  const PairTexts& Last() const { return texts_; }

 private:
  PairOptions options_;
  std::vector<std::string_view> tokens_;
  PairTexts texts_;
};
std::unique_ptr<LineHandler> PairLines(const PairOptions& options);

// Appends a pair's batch line: the locators, the six texts, with longPath its two, and a last
// field that says how it was computed where there is one ("true centres").
void AppendPairLine(const PairTexts& texts, bool longPath, std::string_view mark, std::string& out);

}  // namespace orvalgrid
