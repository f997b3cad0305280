/*
 * Splits batch input into chunks of lines, runs each chunk as a job with a handler of its own, and
 * passes the results to one write function. A chunk's first line number is fixed when it is read,
 * so a job numbers its messages without knowing the others. A bad line changes the exit status but
 * does not stop the batch.
 */
#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "cli/line_reader.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "work/ordered_work.h"
#include "work/recycled.h"

namespace orvalgrid {
namespace {

struct ChunkResult {
  std::string output;
  std::string errors;
  bool good = true;
};

// A chunk's results are reckoned at this much a line: more than the longest result line of any
// mode with its messages, however long its tokens (each echoed cut to kMaxShown).
constexpr std::size_t kMostResultBytes = 512;

ChunkResult ProcessChunk(const std::string& input, std::uint64_t firstLine,
                         const LineHandlers& handlers, std::string output) {
  // One handler for each chunk, so jobs share no handler state such as token buffers.
  const std::unique_ptr<LineHandler> handler = handlers();
  ChunkResult result{std::move(output), {}, true};
  std::string_view rest = input;
  std::uint64_t number = firstLine;
  try {
    for (; !rest.empty(); ++number) {
      // Without a newline find returns npos, and the cap takes the rest as the last line. The cap
      // on remove_prefix below serves the same case: for "ab", end is 2 and end + 1 would pass the
      // end.
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      const std::string_view line = rest.substr(0, end);
      if (line.size() > kMaxLineBytes) {  // the reader kept only its beginning
        // One tab fewer than the fields makes a row of empty columns, so the line keeps its place
        // in the output.
        result.output.append(static_cast<std::size_t>(handler->Fields() - 1), '\t');
        result.output += '\n';
        AppendProblem(result.errors, number,
                      "longer than " + std::to_string(kMaxLineBytes) + " bytes");
        result.good = false;
      } else {
        // Unlike a short-circuiting &&, this still calls Process after an earlier bad line.
        result.good &= handler->Process(line, number, result.output, result.errors);
      }
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  } catch (const std::exception& e) {  // such as memory running out: the output stops here
    throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
  }
  return result;
}

// Must agree with the loop in ProcessChunk, since the next chunk's numbering rests on it: "a\nb"
// and "a\nb\n" both count 2.
std::uint64_t LineCount(const std::string& chunk) {
  const auto ends = static_cast<std::uint64_t>(std::count(chunk.begin(), chunk.end(), '\n'));
  return ends + (chunk.empty() || chunk.back() == '\n' ? 0 : 1);
}

}  // namespace

void AppendProblem(std::string& errors, std::uint64_t number, std::string_view message) {
  errors += "line ";
  errors += std::to_string(number);
  errors += ": ";
  errors += message;
  errors += '\n';
}

void AppendEcho(std::string& out, std::string_view token) {
  out += token.substr(0, kMaxShown);
  if (token.size() > kMaxShown) out += "...";
}

int RunBatch(int in, std::FILE* out, std::FILE* err, const LineHandlers& handlers) {
  bool allGood = true;
  // Declared before work, and so destroyed after it, because the jobs and write refer to them.
  Recycled<std::string> inputs, outputs;
  const auto write = [&](ChunkResult& result) {
    Put(out, result.output);
    if (!result.errors.empty()) {
      Flush(out);  // so that messages do not run ahead of the results before them
      std::fwrite(result.errors.data(), 1, result.errors.size(), err);
    }
    allGood &= result.good;
    result.output.clear();
    outputs.Give(std::move(result.output));
  };
  const WorkLimits limits = MachineWorkLimits();
  OrderedWork work(write, limits);

  LineReader reader(in, limits.JobShare(), kMostResultBytes);
  std::uint64_t nextLine = 1;
  for (std::string chunk = inputs.Get(); reader.Next(chunk); chunk = inputs.Get()) {
    const std::uint64_t lines = LineCount(chunk);
    // Input plus reckoned output: 1000 bytes in 10 lines count as 1000 + 10 * 512 = 6120. Taken
    // before the chunk is moved into the job.
    const std::size_t bytes = chunk.size() + lines * kMostResultBytes;
    work.Add(
        [input = std::move(chunk), nextLine, &handlers, &inputs, &outputs]() mutable {
          ChunkResult result = ProcessChunk(input, nextLine, handlers, outputs.Get());
          input.clear();  // here, not in the reading thread
          inputs.Give(std::move(input));
          return result;
        },
        bytes);
    nextLine += lines;
  }
  // Comes before the checks below, since write can change allGood until the last result is out.
  work.Finish();

  if (reader.Error() != 0) {
    std::fprintf(err, "orvalgrid-qrb: cannot read the input: %s\n", std::strerror(reader.Error()));
    allGood = false;
  }
  if (!StandardOutputWritten(out, err)) allGood = false;
  return allGood ? 0 : 1;
}

}  // namespace orvalgrid
