// Contest logs checked and written again on any bytes: no crash, every finding naming one of the
// log's lines, and every byte handed on but a QSO record's points and the totals the rule sets.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "edi/edi_check.h"
#include "fuzz/fuzz_check.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

// The line up to a field, its separator included; all of it when it has no such field.
std::string_view BeforeField(std::string_view line, int field) {
  std::size_t at = 0;
  for (int i = 0; i < field; ++i) {
    at = line.find(';', at);
    if (at == std::string_view::npos) return line;
    ++at;
  }
  return line.substr(0, at);
}

// The line from the separator after a field; empty when it has none.
std::string_view AfterField(std::string_view line, int field) {
  const std::string_view before = BeforeField(line, field + 1);
  return before.size() == line.size() ? std::string_view() : line.substr(before.size() - 1);
}

// Whether the rewritten line differs from the line only where the rule writes: a QSO record's
// points (its eleventh field), or the value of CQSOP, CToSc or CODXC (keys in any case).
bool OnlyTheRulesValues(std::string_view line, std::string_view written) {
  if (line == written) return true;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kByteOrderMark) && written.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
    written.remove_prefix(kByteOrderMark.size());
  }
  // A total's key, in any case and with blanks around it, is kept up to its "=".
  const std::size_t equals = line.find('=');
  if (equals != std::string_view::npos &&
      written.substr(0, equals + 1) == line.substr(0, equals + 1)) {
    std::string key;
    for (const char c : line.substr(0, equals)) {
      if (c != ' ' && c != '\t') key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    if (key == "CQSOP" || key == "CTOSC" || key == "CODXC") return true;
  }
  constexpr int kPoints = 10;
  return BeforeField(line, kPoints) == BeforeField(written, kPoints) &&
         AfterField(line, kPoints) == AfterField(written, kPoints);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  EdiCheck whole;
  ForEachLine(input, [&](std::string_view line, bool) {
    if (const std::optional<EdiFinding> finding = whole.Line(line).finding) {
      Require(finding->line == whole.Lines(), "a finding names its own line");
    }
  });
  for (const EdiFinding& total : whole.Totals()) {
    Require(total.line >= 1 && total.line <= whole.Lines(), "a total names one of the lines");
  }
  whole.Summary();
  EdiCheck again;
  ForEachLine(input, [&](std::string_view line, bool) {
    const std::string written = again.Rewrite(line, whole);
    Require(OnlyTheRulesValues(line, written),
            "only the rule's values change: " + std::string(line));
  });
  // In memory, as the page has it: a contest log with its every line end, or nothing.
  const ContestLogView view = CheckContestLog(input);
  const auto ends = [](std::string_view text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  Require(view.summary.empty() ? view.bytes.empty() : ends(view.bytes) == ends(input),
          "the page's log keeps its lines");
  return 0;
}
