#include "adif/log_annotation.h"

#include <utility>

#include "work/ordered_work.h"
#include "work/recycled.h"

namespace orvalgrid::adif {
namespace {

struct ChunkResult {
  std::string output;
  std::string messages;
  Tally tally;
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
  Tally tally;
  Recycled<Chunk> chunks;
  Recycled<std::string> outputs;
  const auto handOn = [&](ChunkResult& result) {
    sink.Bytes(result.output);
    if (!result.messages.empty()) sink.Messages(result.messages);
    tally += result.tally;
    result.output.clear();
    outputs.Give(std::move(result.output));
  };
  OrderedWork work(handOn);
  Scanner scanner(source);
  for (Chunk chunk = chunks.Get(); scanner.Next(chunk); chunk = chunks.Get()) {
    work.Add([chunk = std::move(chunk), &options, &chunks, &outputs]() mutable {
      ChunkResult result{outputs.Get(), {}, {}};
      AnnotateChunk(chunk, options, result.output, result.messages, result.tally);
      chunk.bytes.clear();  // here, not in the reading thread
      chunk.records.clear();
      chunks.Give(std::move(chunk));
      return result;
    });
  }
  work.Finish();
  return tally;
}

}  // namespace orvalgrid::adif
