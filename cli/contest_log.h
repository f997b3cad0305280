// Contest logs (EDI) checked, or written again, by the IARU Region 1 distance rule (see
// edi/edi_check.h).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace orvalgrid {

struct ContestLogOptions {
  bool check = false;                 // --check: say what differs, write no log
  std::optional<std::string> input;   // a file to read, else standard input
  std::optional<std::string> output;  // a file to write, else standard output
};

// With check: a line on out for every QSO and header total whose claim differs from the rule,
// the lines that cannot be checked and the summary on err; exit status 0 when everything agrees,
// 1 when something differs or cannot be checked, 2 when the log cannot be read. Without: the log
// written with the rule's points and totals, every other byte as it was, the lines that cannot
// be checked and the summary on err; an output file is replaced only once complete; exit status
// 0, 1 when a line cannot be checked, 2 when the log cannot be read or written.
int RunContestLog(const ContestLogOptions& options, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
