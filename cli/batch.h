// Batch mode: "LOC1 LOC2" lines in, one result line out for each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/pass.h"

namespace orvalgrid {

// Turns input lines into result lines. Reuses its buffers from line to line.
class BatchLine {
 public:
  // Appends the result of one input line (without its line end) to out: LOC1, LOC2 and the six
  // label texts, TAB-separated, newline-terminated; a text is empty where the window would
  // leave its label empty. The locators are separated by white space or commas, in any case.
  // For a line that is not two valid locators, appends a message naming the line number and
  // what is wrong to errors, and returns false.
  bool Process(std::string_view line, std::uint64_t lineNumber, std::string& out,
               std::string& errors);

 private:
  std::string locator_[2];
  LabelTexts labels_;
};

// Reads lines from the file descriptor in until its end and writes their result lines to out, in
// input order, and the messages about bad lines to err. The lines are computed on all cores.
// Returns the exit status: 0 when every line was good, 1 when any line was bad or reading or
// writing failed.
int RunBatch(int in, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
