// Batch mode: lines in, one result line out for each, in input order, computed on every core.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvalgrid {

// What a mode of batch makes of each line. One is made for every chunk of lines, so that it may
// keep buffers from line to line.
class LineHandler {
 public:
  virtual ~LineHandler() = default;
  // Appends the result line of a line (without its end) to out: TAB-separated fields ending in
  // '\n'. For a line that it does not understand it also appends one message or more to
  // errors (see AppendProblem) and returns false.
  virtual bool Process(std::string_view line, std::uint64_t number, std::string& out,
                       std::string& errors) = 0;
  // The number of fields of a result line.
  virtual int Fields() const = 0;
};

using LineHandlers = std::function<std::unique_ptr<LineHandler>()>;

// Reads lines from the file descriptor in until its end and writes their result lines to out and
// the messages about bad lines to err. A line longer than kMaxLineBytes gets a result line of
// empty fields and the message "line N: longer than 4096 bytes". Returns the exit status: 0 when
// every line was good, 1 when any line was bad or reading or writing failed. A failure other than
// a bad line (memory running out) stops the output after the lines before it and is thrown as a
// std::runtime_error that names the line.
int RunBatch(int in, std::FILE* out, std::FILE* err, const LineHandlers& handlers);

// "line N: message\n".
void AppendProblem(std::string& errors, std::uint64_t number, std::string_view message);

// A token echoed into a result line, cut to kMaxShown bytes and "..." if longer.
void AppendEcho(std::string& out, std::string_view token);

}  // namespace orvalgrid
