/*
 * Streams a log through the scanner and has its chunks annotated as separate jobs, whose results
 * reach a sink in the log's order. AnnotateLog is the core, and AnnotateText wraps it for a log in
 * memory. RecordsReadable and EndsInsideARecord only scan, on the calling thread, and write no
 * log.
 */
#include "adif/log_annotation.h"

#include <algorithm>
#include <utility>

#include "work/ordered_work.h"
#include "work/recycled.h"

namespace orvalgrid::adif {
namespace {

// Each job fills its own, so jobs share no text or counters; they are joined when handed on.
struct ChunkResult {
  std::string output;
  std::string messages;
  Tally tally;
};

// Holds a reference, so the AnnotatedText must outlive the sink.
class TextSink : public LogSink {
 public:
  explicit TextSink(AnnotatedText& text) : text_(text) {}
  void Bytes(std::string_view bytes) override { text_.bytes += bytes; }
  void Messages(std::string_view messages) override { text_.messages += messages; }

 private:
  AnnotatedText& text_;
};

}  // namespace

std::variant<std::optional<Station>, std::string> GivenOwnStation(
    const std::optional<std::string_view>& locator, std::string_view source) {
  if (!locator) return std::optional<Station>();
  auto station = StationOfLocator(*locator, source);
  if (auto* problem = std::get_if<std::string>(&station)) return std::move(*problem);
  return std::optional<Station>(std::get<Station>(std::move(station)));
}

Tally AnnotateLog(ByteSource& source, const AnnotateOptions& options, LogSink& sink) {
  // A chunk is held twice, as read and as annotated; each record also holds its entry, and
  // adds its DISTANCE specifier and its messages.
  constexpr std::size_t kHeldPerRecord = sizeof(RecordEntry) + 256;
  const auto held = [](const Chunk& chunk) {
    return 2 * chunk.bytes.size() + chunk.records.size() * kHeldPerRecord;
  };
  const WorkLimits limits = MachineWorkLimits();
  Tally tally;
  Recycled<Chunk> chunks;
  Recycled<std::string> outputs;
  // Bytes go before messages, as LogSink promises. The output string is emptied and given back, so
  // that a later job can reuse its memory.
  const auto handOn = [&](ChunkResult& result) {
    sink.Bytes(result.output);
    if (!result.messages.empty()) sink.Messages(result.messages);
    tally += result.tally;
    result.output.clear();
    outputs.Give(std::move(result.output));
  };
  // Declared after the pools and the tally that its jobs and handOn refer to, so it is destroyed
  // before them, also when an exception leaves this function.
  OrderedWork work(handOn, limits);
  // Both limits are half of what held() counts, since it counts the bytes twice: a chunk that
  // fills up at JobShare() / 2 weighs about one JobShare().
  Scanner scanner(source, {limits.JobShare() / 2, kHeldPerRecord / 2});
  for (Chunk chunk = chunks.Get(); scanner.Next(chunk); chunk = chunks.Get()) {
    // Taken before the call, because the lambda moves the chunk away and the order in which
    // arguments are evaluated is not fixed.
    const std::size_t bytes = held(chunk);
    work.Add(
        [chunk = std::move(chunk), &options, &chunks, &outputs]() mutable {
          ChunkResult result{outputs.Get(), {}, {}};
          AnnotateChunk(chunk, options, result.output, result.messages, result.tally);
          chunk.bytes.clear();  // here, not in the reading thread
          chunk.records.clear();
          chunks.Give(std::move(chunk));
          return result;
        },
        bytes);
  }
  // The tally is complete only once the last result has been handed on.
  work.Finish();
  return tally;
}

AnnotatedText AnnotateText(std::string_view log, const AnnotateOptions& options,
                           const ReadProgress& progress) {
  AnnotatedText text;
  MemorySource source(log, progress);
  TextSink sink(text);
  text.tally = AnnotateLog(source, options, sink);
  return text;
}

bool RecordsReadable(std::string_view log, std::string& messages) {
  MemorySource source(log);
  Scanner scanner(source);
  bool any = false, readable = true;
  for (Chunk chunk; scanner.Next(chunk);) {
    for (const RecordEntry& record : chunk.records) {
      any = true;
      // The call stands left of &&, so later records are still checked and reported after a bad
      // one.
      readable = RecordReadable(record, messages) && readable;
    }
  }
  if (!any) messages += "no record\n";
  return any && readable;
}

bool EndsInsideARecord(ByteSource& source) {
  Scanner scanner(source);
  bool open = false;
  for (Chunk chunk; scanner.Next(chunk);) {
    // Only the input's end leaves a listed record without <EOR>, so the last one listed decides. A
    // chunk that lists none, such as the middle of a long record, changes nothing.
    if (!chunk.records.empty()) open = chunk.records.back().eor == kNowhere;
  }
  return open;
}

}  // namespace orvalgrid::adif
