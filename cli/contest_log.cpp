#include "cli/contest_log.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "cli/line_reader.h"
#include "cli/log_input.h"
#include "cli/output_file.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "edi/edi_check.h"

namespace orvalgrid {
namespace {

// Hands every line of a source, without its LF (a CR stays), to take, until take says no more;
// stops at a line longer than kMaxLineBytes, which no contest log has, and returns its number; 0
// when no line was too long.
int ForEachLine(adif::ByteSource& source, const std::function<bool(std::string_view)>& take) {
  std::string line;
  char buffer[1 << 16];
  int number = 0;
  while (const std::size_t read = source.Read(buffer, sizeof buffer)) {
    for (std::string_view rest(buffer, read); !rest.empty();) {
      const std::size_t end = rest.find('\n');
      line.append(rest.substr(0, end));
      if (line.size() > kMaxLineBytes) return number + 1;
      if (end == std::string_view::npos) break;
      if (!take(line)) return 0;
      ++number;
      line.clear();
      rest.remove_prefix(end + 1);
    }
  }
  if (!line.empty()) take(line);
  return 0;
}

// A file of its own in the temporary folder, read and written, gone when closed. (The Windows C
// run-time's tmpfile() makes it in the drive's root, which a user may not write.)
std::FILE* TemporaryFile() {
#ifdef _WIN32
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"ovg", 0, name) == 0) {
    return nullptr;
  }
  return _wfopen(name, L"w+bD");
#else
  return std::tmpfile();
#endif
}

// A temporary file that keeps what is read from a source, then gives it back from its start: the
// log kept for the second pass, from standard input too.
class Spool : public adif::ByteSource {
 public:
  explicit Spool(adif::ByteSource& source) : source_(source), file_(TemporaryFile(), std::fclose) {}
  bool Opened() const { return file_ != nullptr; }
  // Whether the log's last line ended in LF (an empty log's none did).
  bool EndedInLf() const { return last_ == '\n'; }

  // The first pass, through to the source.
  std::size_t Read(char* buffer, std::size_t size) override {
    if (rewound_) return std::fread(buffer, 1, size, file_.get());
    const std::size_t read = source_.Read(buffer, size);
    if (read > 0) last_ = buffer[read - 1];
    std::fwrite(buffer, 1, read, file_.get());
    return read;
  }
  // From now on the bytes kept, from the first.
  bool Rewind() {
    rewound_ = true;
    return std::fflush(file_.get()) == 0 && !std::ferror(file_.get()) &&
           std::fseek(file_.get(), 0, SEEK_SET) == 0;
  }

 private:
  adif::ByteSource& source_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  char last_ = 0;
  bool rewound_ = false;
};

// Why the log cannot be read as a contest log, after reading it; empty when it can.
std::string Unreadable(const EdiCheck& check, int tooLong, const LogInput& input) {
  if (input.ReadError() != 0) return input.ReadProblem();
  if (!check.NotALog().empty()) return check.NotALog();
  if (tooLong != 0) {
    return "line " + std::to_string(tooLong) + ": longer than " + std::to_string(kMaxLineBytes) +
           " bytes: not a contest log";
  }
  return {};
}

int Check(LogInput& input, std::FILE* out, std::FILE* err) {
  EdiCheck check;
  bool differs = false;
  const auto say = [&](const EdiFinding& finding) {
    differs = true;
    if (finding.differs) {
      std::fflush(err);
      Put(out, finding.Text() + "\n");
    } else {
      Flush(out);
      std::fprintf(err, "%s\n", finding.Text().c_str());
    }
  };
  const int tooLong = ForEachLine(input, [&](std::string_view line) {
    if (const std::optional<EdiFinding> finding = check.Line(line).finding) say(*finding);
    return check.NotALog().empty();
  });
  if (const std::string problem = Unreadable(check, tooLong, input); !problem.empty()) {
    Say(err, problem);
    return 2;
  }
  for (const EdiFinding& finding : check.Totals()) say(finding);
  if (!StandardOutputWritten(out, err)) return 2;
  Say(err, check.Summary());
  return differs ? 1 : 0;
}

int Write(const ContestLogOptions& options, LogInput& input, std::FILE* out, std::FILE* err) {
  // The first pass checks the whole log for its totals, and keeps it for the second.
  Spool spool(input);
  if (!spool.Opened()) {
    Say(err, std::string("cannot keep the log for its second reading: ") + std::strerror(errno));
    return 2;
  }
  EdiCheck whole;
  bool problems = false;
  const int tooLong = ForEachLine(spool, [&](std::string_view line) {
    if (const std::optional<EdiFinding> finding = whole.Line(line).finding;
        finding && !finding->differs) {
      problems = true;
      Say(err, finding->Text());
    }
    return whole.NotALog().empty();
  });
  input.Close();
  std::string problem = Unreadable(whole, tooLong, input);
  if (problem.empty() && !spool.Rewind())
    problem = std::string("cannot keep the log: ") + std::strerror(errno);
  if (!problem.empty()) {
    Say(err, problem);
    return 2;
  }
  std::unique_ptr<OutputFile> outputFile;
  if (options.output) {
    outputFile = std::make_unique<OutputFile>(PathOf(*options.output));
    if (!outputFile->Stream()) {
      Say(err, outputFile->Error());
      return 2;
    }
    out = outputFile->Stream();
  }
  // Every line ends as it was read: in LF, the last perhaps in none.
  EdiCheck again;
  bool first = true;
  ForEachLine(spool, [&](std::string_view line) {
    if (!std::exchange(first, false)) Put(out, "\n");
    Put(out, again.Rewrite(line, whole));
    return true;
  });
  if (!first && spool.EndedInLf()) Put(out, "\n");
  if (outputFile ? !outputFile->Commit() : !StandardOutputWritten(out, err)) {
    if (outputFile) Say(err, outputFile->Error());
    return 2;
  }
  Say(err, whole.Summary());
  return problems ? 1 : 0;
}

}  // namespace

int RunContestLog(const ContestLogOptions& options, std::FILE* out, std::FILE* err) {
  LogInput input(options.input);
  if (!input.Opened()) {
    Say(err, input.Error());
    return 2;
  }
  return options.check ? Check(input, out, err) : Write(options, input, out, err);
}

}  // namespace orvalgrid
