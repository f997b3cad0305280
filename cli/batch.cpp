#include "cli/batch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/locator_text.h"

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

// Reads a file descriptor line by line through one buffer that grows only for a line longer
// than itself.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd), buffer_(1 << 20) {}

  // The next line without its '\n'; a last line without one counts. False at the end of the
  // input or on a read error (then Error() is its errno).
  bool Next(std::string_view& line) {
    while (true) {
      if (const void* nl = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_)) {
        const std::size_t stop = static_cast<const char*>(nl) - buffer_.data();
        line = {buffer_.data() + begin_, stop - begin_};
        begin_ = stop + 1;
        return true;
      }
      if (ended_) {
        if (begin_ == end_) return false;
        line = {buffer_.data() + begin_, end_ - begin_};
        begin_ = end_;
        return true;
      }
      Fill();
    }
  }

  int Error() const { return error_; }

 private:
  void Fill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const ssize_t n = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      ended_ = true;
      error_ = n < 0 ? errno : 0;
    }
  }

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

bool BatchLine::Process(std::string_view line, std::uint64_t lineNumber, std::string& out,
                        std::string& errors) {
  std::string_view tokens[2];
  const int count = Tokenize(line, tokens);
  for (int i = 0; i < 2; ++i) UpperCaseInto(tokens[i], locator_[i]);

  bool good = true;
  if (count == 2) {
    Recalculate(locator_[0], locator_[1], labels_);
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

int RunBatch(int in, std::FILE* out, std::FILE* err) {
  LineReader reader(in);
  BatchLine batch;
  std::string results;
  std::string errors;
  results.reserve(2 * kFlushSize);
  bool allGood = true;
  std::uint64_t lineNumber = 0;
  std::string_view line;
  while (reader.Next(line)) {
    allGood &= batch.Process(line, ++lineNumber, results, errors);
    if (!errors.empty()) {
      // Results first, so that a message never runs ahead of the lines before it.
      std::fwrite(results.data(), 1, results.size(), out);
      results.clear();
      std::fflush(out);
      std::fputs(errors.c_str(), err);
      errors.clear();
    }
    if (results.size() >= kFlushSize) {
      std::fwrite(results.data(), 1, results.size(), out);
      results.clear();
    }
  }
  std::fwrite(results.data(), 1, results.size(), out);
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
