#include "cli/log.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <variant>

#include "adif/annotate.h"
#include "cli/log_input.h"
#include "cli/ordered_work.h"
#include "cli/output_file.h"
#include "cli/shown_text.h"
#include "cli/recycled.h"

namespace orvalgrid {
namespace {

struct ChunkResult {
  std::string output;
  std::string messages;
  adif::Tally tally;
};

}  // namespace

int AnnotateLog(const LogOptions& options, std::FILE* out, std::FILE* err) {
  adif::AnnotateOptions annotate;
  annotate.overwrite = options.overwrite;
  if (options.myGrid) {
    auto station = adif::StationOfLocator(*options.myGrid, "--my-grid");
    if (const auto* problem = std::get_if<std::string>(&station)) {
      Say(err, *problem);
      return 2;
    }
    annotate.myGrid = std::get<adif::Station>(std::move(station));
  }

  LogInput input(options.input);
  if (!input.Opened()) {
    Say(err, input.Error());
    return 1;
  }
  std::unique_ptr<OutputFile> outputFile;
  if (options.output) {
    outputFile = std::make_unique<OutputFile>(PathOf(*options.output));
    if (!outputFile->Stream()) {
      Say(err, outputFile->Error());
      return 1;
    }
    out = outputFile->Stream();
  }

  adif::Tally tally;
  Recycled<adif::Chunk> chunks;
  Recycled<std::string> outputs;
  const auto handOn = [&](ChunkResult& result) {
    std::fwrite(result.output.data(), 1, result.output.size(), out);
    if (!result.messages.empty()) {
      std::fflush(out);  // so that messages do not run ahead of the records before them
      std::fwrite(result.messages.data(), 1, result.messages.size(), err);
    }
    tally += result.tally;
    result.output.clear();
    outputs.Give(std::move(result.output));
  };
  OrderedWork work(handOn);
  adif::Scanner scanner(input);
  for (adif::Chunk chunk = chunks.Get(); scanner.Next(chunk); chunk = chunks.Get()) {
    work.Add([chunk = std::move(chunk), &annotate, &chunks, &outputs]() mutable {
      ChunkResult result{outputs.Get(), {}, {}};
      adif::AnnotateChunk(chunk, annotate, result.output, result.messages, result.tally);
      chunk.bytes.clear();  // here, not in the reading thread
      chunk.records.clear();
      chunks.Give(std::move(chunk));
      return result;
    });
  }
  work.Finish();
  const int readError = input.ReadError();
  input.Close();

  if (readError != 0) {
    Say(err, std::string("cannot read the log: ") + std::strerror(readError) +
                 (options.output ? "; " + *options.output + " is left as it was" : ""));
    return 1;
  }
  if (outputFile ? !outputFile->Commit() : (std::fflush(out) != 0 || std::ferror(out))) {
    Say(err, outputFile ? outputFile->Error()
                        : std::string("cannot write the log: ") + std::strerror(errno));
    return 1;
  }
  Say(err, adif::SummaryText(tally));
  return tally.unreadable == 0 ? 0 : 1;
}

}  // namespace orvalgrid
