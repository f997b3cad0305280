// The command-line tool's batch mode on any input: one result line per input line, and each bad
// line reported with its number.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "calc/grid.h"
#include "cli/batch.h"
#include "cli/line_reader.h"
#include "cli/pair.h"
#include "fuzz/fuzz_check.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

bool IsSeparator(char c) {
  // The view ends before the literal's terminator, so a NUL byte in a line counts as part of a
  // token.
  return std::string_view(" \t\r\v\f,").find(c) != std::string_view::npos;
}

// Whether a line is two valid locators, judged on its own here.
bool GoodLine(std::string_view line) {
  // An over-long line counts as bad whatever it holds, even two valid locators followed by blanks.
  if (line.size() > kMaxLineBytes) return false;  // answered, but not read
  std::string tokens[3];
  int count = 0;
  for (std::size_t i = 0; i < line.size();) {
    // Runs of separators are skipped together and make no empty token: "jo62qm, JO31aa" gives
    // count 2 with JO62QM and JO31AA.
    if (IsSeparator(line[i])) {
      ++i;
      continue;
    }
    std::string token;
    while (i < line.size() && !IsSeparator(line[i])) {
      const char c = line[i++];
      token += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    // Tokens past the third are only counted, which keeps the index inside the array; any count
    // but 2 makes the line bad, an empty line's 0 included.
    if (count < 3) tokens[count] = token;
    ++count;
  }
  return count == 2 && !CheckGridLocator(tokens[0]).Any() && !CheckGridLocator(tokens[1]).Any();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const int in = memfd_create("batch-input", 0);
  Require(in >= 0 && write(in, data, size) == static_cast<ssize_t>(size), "input file");
  // The write left the offset at the end; without going back, RunBatch would read an empty input.
  lseek(in, 0, SEEK_SET);
  char* results = nullptr;
  char* messages = nullptr;
  std::size_t resultsSize = 0, messagesSize = 0;
  std::FILE* out = open_memstream(&results, &resultsSize);
  std::FILE* err = open_memstream(&messages, &messagesSize);
  const int status = RunBatch(in, out, err, [] { return PairLines(PairOptions()); });
  // A memory stream's pointer and size are only dependable after a flush or close, so both are
  // closed before the texts are copied; the buffers are then ours to free.
  std::fclose(out);
  std::fclose(err);
  const std::string resultText(results, resultsSize), messageText(messages, messagesSize);
  std::free(results);
  std::free(messages);
  close(in);

  std::set<std::uint64_t> bad;
  std::uint64_t lines = 0;
  for (std::size_t start = 0; start < input.size();) {
    // A last line without a newline ends at the input's size. "a\nb" counts two lines, while "a\n"
    // counts one, as the start then equals the size.
    const std::size_t end = std::min(input.find('\n', start), input.size());
    ++lines;
    if (!GoodLine(input.substr(start, end - start))) bad.insert(lines);
    start = end + 1;
  }
  std::uint64_t resultLines = 0;
  for (std::size_t start = 0; start < resultText.size(); ++resultLines) {
    const std::size_t end = resultText.find('\n', start);
    Require(end != std::string::npos, "a result line without its end");
    const std::string_view line(resultText.data() + start, end - start);
    // Eight fields, and a ninth for a pair between true centres.
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    Require(tabs == 7 || (tabs == 8 && line.ends_with("\ttrue centres")),
            "a result line without 8 fields");
    start = end + 1;
  }
  // Bad lines are in this count too: each must still give a result line, so that results stay in
  // step with the input.
  Require(resultLines == lines,
          std::to_string(lines) + " lines in, " + std::to_string(resultLines) + " out");

  std::set<std::uint64_t> reported;
  for (std::size_t start = 0; start < messageText.size();) {
    const std::size_t end = messageText.find('\n', start);
    Require(messageText.compare(start, 5, "line ") == 0, "a message without its line number");
    // Skips the five characters of "line " and reads digits up to the first other character. Being
    // a set, it holds a number once however many messages name it.
    reported.insert(std::strtoull(messageText.c_str() + start + 5, nullptr, 10));
    start = end + 1;
  }
  Require(reported == bad, "the bad lines and the lines reported differ");
  // A single bad line is enough for status 1; empty input has none and must give 0.
  Require(status == (bad.empty() ? 0 : 1), "exit status " + std::to_string(status));
  return 0;
}
