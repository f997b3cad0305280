// The log reader and annotation on any bytes, read in pieces of any size: no crash, chunks of
// bounded size, every record counted once, every message naming its record, and every byte
// handed on: without the DISTANCE specifiers it inserted, the output is the input.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "adif/annotate.h"
#include "calc/grid.h"
#include "fuzz/fuzz_check.h"
#include "tests/adif_testing.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

// A chunk holds about a mebibyte of records, one record held whole and the longest data read
// whole, four mebibytes in UTF-8, and the text the buffer holds before a specifier.
constexpr std::size_t kMaxChunk = std::size_t{12} << 20;

bool MentionsDistance(std::string_view input) {
  std::string upper;
  UpperCaseInto(input, upper);
  return upper.find("DISTANCE") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  adif::AnnotateOptions options;
  options.overwrite = size % 2 == 1;
  adif::testing::PieceSource source(input, 1 + size % 13);
  adif::Scanner scanner(source);
  std::string out, messages;
  adif::Tally tally;
  std::uint64_t lastNumber = 0;
  for (adif::Chunk chunk; scanner.Next(chunk);) {
    Require(chunk.bytes.size() <= kMaxChunk, "a chunk of " + std::to_string(chunk.bytes.size()));
    for (const adif::RecordEntry& record : chunk.records) {
      Require(record.number == lastNumber + 1, "records not numbered in order");
      lastNumber = record.number;
      Require(record.begin <= record.end && record.end <= chunk.bytes.size(), "a record outside");
      Require(
          record.eor == adif::kNowhere || (record.eor >= record.begin && record.eor < record.end),
          "an <EOR> outside its record");
    }
    adif::AnnotateChunk(chunk, options, out, messages, tally);
  }
  Require(tally.read == lastNumber, "records counted apart from those read");
  Require(tally.read == tally.written + tally.kept + tally.withoutPositions + tally.unreadable,
          "a record counted twice or not at all");
  fuzz::RequireRecordMessages(messages, tally.read);
  if (!MentionsDistance(input)) {
    std::size_t inserted = 0;
    Require(adif::testing::WithoutDistances(out, &inserted) == input, "a byte lost or changed");
    Require(inserted == tally.written, "DISTANCE written apart from those counted");
  }
  return 0;
}
