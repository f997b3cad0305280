// Contest logs checked and written again on any bytes: no crash, a finding for no line beyond the
// log's, and every byte handed on but a QSO record's points and the totals the rule sets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edi/edi_check.h"
#include "fuzz/fuzz_check.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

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
// points (its eleventh field), or the value of CQSOP, CToSc or CODXC.
bool OnlyTheRulesValues(std::string_view line, std::string_view written) {
  if (line == written) return true;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kByteOrderMark) && written.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
    written.remove_prefix(kByteOrderMark.size());
  }
  for (const std::string_view key : {"CQSOP=", "CToSc=", "CODXC="}) {
    if (line.starts_with(key) && written.starts_with(key)) return true;
  }
  constexpr int kPoints = 10;
  return BeforeField(line, kPoints) == BeforeField(written, kPoints) &&
         AfterField(line, kPoints) == AfterField(written, kPoints);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = LinesOf(input);
  EdiCheck whole;
  for (const std::string_view line : lines) {
    if (const std::optional<EdiFinding> finding = whole.Line(line).finding) {
      Require(finding->line == whole.Lines(), "a finding names its own line");
    }
  }
  for (const EdiFinding& total : whole.Totals()) {
    Require(total.line >= 1 && total.line <= whole.Lines(), "a total names one of the lines");
  }
  whole.Summary();
  EdiCheck again;
  for (const std::string_view line : lines) {
    const std::string written = again.Rewrite(line, whole);
    Require(OnlyTheRulesValues(line, written),
            "only the rule's values change: " + std::string(line));
  }
  return 0;
}
