// The log reader and annotation on any bytes, read in pieces of any size: no crash, chunks of
// bounded size, every record counted once, every message naming its record, and every byte
// handed on: without the DISTANCE specifiers it inserted, the output is the input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
  for (std::size_t start = 0; start < messages.size();) {
    const std::size_t end = messages.find('\n', start);
    Require(end != std::string::npos && messages.compare(start, 7, "record ") == 0,
            "a message without its record");
    Require(std::strtoull(messages.c_str() + start + 7, nullptr, 10) <= tally.read,
            "a message about a record never read");
    start = end + 1;
  }
  if (!MentionsDistance(input)) {
    std::size_t inserted = 0;
    Require(adif::testing::WithoutDistances(out, &inserted) == input, "a byte lost or changed");
    Require(inserted == tally.written, "DISTANCE written apart from those counted");
  }
  return 0;
}
