#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <thread>

#include "calc/pass.h"
#include "cli/locator_text.h"
#include "extended/exceptions.h"

namespace orvalgrid {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == ',';
}

// Splits off the tokens of a line: the first two into tokens, and counts them all.
int Tokenize(std::string_view line, std::string_view (&tokens)[2]) {
  int count = 0;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) return count;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (count < 2) tokens[count] = line.substr(start, i - start);
    ++count;
  }
}

void AppendLineNumber(std::string& errors, std::uint64_t lineNumber) {
  errors += "line ";
  errors += std::to_string(lineNumber);
  errors += ": ";
}

constexpr std::size_t kChunkSize = 1 << 20;

// Reads the input in chunks of whole lines, about a mebibyte each; a chunk grows only to hold a
// line longer than that.
class ChunkReader {
 public:
  explicit ChunkReader(int fd) : fd_(fd) {}

  // The next chunk; each of its lines ends in '\n' but for the input's last line, which may not.
  // False at the end of the input, or on a read error (then Error() is its errno).
  bool Next(std::string& chunk) {
    chunk.swap(carry_);
    carry_.clear();
    while (!ended_) {
      const std::size_t old = chunk.size();
      chunk.resize(old + kChunkSize);
      const ssize_t n = read(fd_, chunk.data() + old, kChunkSize);
      const int readError = n < 0 ? errno : 0;
      chunk.resize(old + (n > 0 ? static_cast<std::size_t>(n) : 0));
      if (readError == EINTR) continue;
      if (n <= 0) {
        ended_ = true;
        error_ = readError;
        break;
      }
      if (chunk.size() < kChunkSize) continue;
      if (const std::size_t nl = chunk.rfind('\n'); nl != std::string::npos) {
        const std::size_t end = nl + 1;
        carry_.assign(chunk, end);
        chunk.resize(end);
        return true;
      }
    }
    return !chunk.empty();
  }

  int Error() const { return error_; }

 private:
  int fd_;
  std::string carry_;
  bool ended_ = false;
  int error_ = 0;
};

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

bool BatchLine::Process(std::string_view line, std::uint64_t lineNumber, std::string& out,
                        std::string& errors) {
  std::string_view tokens[2];
  const int count = Tokenize(line, tokens);
  for (int i = 0; i < 2; ++i) UpperCaseInto(tokens[i], locator_[i]);

  bool good = true;
  if (count == 2) {
    try {
      Recalculate(locator_[0], locator_[1], labels_);
    } catch (const Exception& fault) {  // the line keeps the texts written before the fault
      AppendLineNumber(errors, lineNumber);
      errors += fault.Message();
      errors += '\n';
      good = false;
    }
    for (const std::string& locator : locator_) {
      const std::string problem = LocatorProblem(locator);
      if (problem.empty()) continue;
      AppendLineNumber(errors, lineNumber);
      errors += problem;
      errors += '\n';
      good = false;
    }
  } else {
    labels_.fill(std::nullopt);
    AppendLineNumber(errors, lineNumber);
    errors += "expected two locators, found " + std::to_string(count) + "\n";
    good = false;
  }

  out += locator_[0];
  out += '\t';
  out += locator_[1];
  for (const std::optional<std::string>& text : labels_) {
    out += '\t';
    if (text) out += *text;
  }
  out += '\n';
  return good;
}

struct ChunkResult {
  std::string output;
  std::string errors;
  bool good = true;
};

ChunkResult ProcessChunk(const std::string& input, std::uint64_t firstLine) {
  BatchLine batch;
  ChunkResult result;
  result.output.reserve(input.size() * 5);
  std::string_view rest = input;
  for (std::uint64_t number = firstLine; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    result.good &= batch.Process(rest.substr(0, end), number, result.output, result.errors);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return result;
}

std::uint64_t LineCount(const std::string& chunk) {
  const auto ends = static_cast<std::uint64_t>(std::count(chunk.begin(), chunk.end(), '\n'));
  return ends + (chunk.empty() || chunk.back() == '\n' ? 0 : 1);
}

}  // namespace

int RunBatch(int in, std::FILE* out, std::FILE* err) {
  // Chunks are computed on every core while the next ones are read, and written in input order.
  // At most one chunk per core plus one waits, so memory stays the same however long the input.
  const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
  std::deque<std::future<ChunkResult>> pending;
  bool allGood = true;
  const auto writeOldest = [&] {
    const ChunkResult result = pending.front().get();
    pending.pop_front();
    std::fwrite(result.output.data(), 1, result.output.size(), out);
    if (!result.errors.empty()) {
      std::fflush(out);  // so that messages do not run ahead of the results before them
      std::fwrite(result.errors.data(), 1, result.errors.size(), err);
    }
    allGood &= result.good;
  };

  ChunkReader reader(in);
  std::uint64_t nextLine = 1;
  std::string chunk;
  while (reader.Next(chunk)) {
    const std::uint64_t lines = LineCount(chunk);
    pending.push_back(std::async(std::launch::async, [input = std::move(chunk), nextLine] {
      return ProcessChunk(input, nextLine);
    }));
    chunk.clear();
    nextLine += lines;
    if (pending.size() > workers) writeOldest();
  }
  while (!pending.empty()) writeOldest();

  if (reader.Error() != 0) {
    std::fprintf(err, "orvalgrid-qrb: cannot read the input: %s\n", std::strerror(reader.Error()));
    allGood = false;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "orvalgrid-qrb: cannot write the results: %s\n", std::strerror(errno));
    allGood = false;
  }
  return allGood ? 0 : 1;
}

}  // namespace orvalgrid
