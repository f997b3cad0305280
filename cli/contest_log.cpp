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

// Hands every line of a source, without its LF (a CR stays), to take(line, cut, ended) until take
// says no more: ended, whether an LF ended it. A line longer than kMaxLineBytes (a remark or a
// header line, as no QSO record is so long) comes cut to its first kMaxLineBytes + 1 bytes, cut
// true; its whole bytes go to whole as they are read, where it is given, so that a log written
// again keeps them and memory stays bounded.
void ForEachLine(adif::ByteSource& source,
                 const std::function<bool(std::string_view, bool, bool)>& take,
                 const std::function<void(std::string_view)>& whole = {}) {
  std::string line;
  bool cut = false;
  char buffer[1 << 16];
  while (const std::size_t read = source.Read(buffer, sizeof buffer)) {
    for (std::string_view rest(buffer, read); !rest.empty();) {
      const std::size_t end = rest.find('\n');
      const std::string_view piece = rest.substr(0, end);
      if (!cut) {
        const std::size_t kept = std::min(piece.size(), kMaxLineBytes + 1 - line.size());
        line.append(piece.substr(0, kept));
        if (line.size() > kMaxLineBytes) {
          cut = true;
          if (whole) {
            whole(line);
            whole(piece.substr(kept));
          }
        }
      } else if (whole) {
        whole(piece);
      }
      if (end == std::string_view::npos) break;
      if (!take(line, cut, true)) return;
      line.clear();
      cut = false;
      rest.remove_prefix(end + 1);
    }
  }
  if (!line.empty()) take(line, cut, false);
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

  // The first pass, through to the source.
  std::size_t Read(char* buffer, std::size_t size) override {
    if (rewound_) return std::fread(buffer, 1, size, file_.get());
    const std::size_t read = source_.Read(buffer, size);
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
  bool rewound_ = false;
};

// Why the log cannot be read as a contest log, after reading it; empty when it can.
std::string Unreadable(const EdiCheck& check, const LogInput& input) {
  if (input.ReadError() != 0) return input.ReadProblem();
  return check.NotALog();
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
  ForEachLine(input, [&](std::string_view line, bool cut, bool) {
    if (const std::optional<EdiFinding> finding = check.Line(line, cut).finding) say(*finding);
    return !check.Refused();
  });
  if (const std::string problem = Unreadable(check, input); !problem.empty()) {
    Say(err, problem);
    return 2;
  }
  if (!check.Notice().empty()) Say(err, check.Notice());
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
  ContestRewrite rewrite;
  const EdiCheck& whole = rewrite.Checked();
  bool corrected = false;  // a claim differs, or a line cannot be checked
  ForEachLine(spool, [&](std::string_view line, bool cut, bool) {
    if (const std::optional<EdiFinding> finding = rewrite.Check(line, cut)) {
      corrected = true;
      if (!finding->differs) Say(err, finding->Text());
    }
    return !whole.Refused();
  });
  input.Close();
  std::string problem = Unreadable(whole, input);
  if (problem.empty() && !spool.Rewind())
    problem = std::string("cannot keep the log: ") + std::strerror(errno);
  if (!problem.empty()) {
    Say(err, problem);
    return 2;
  }
  if (!whole.Notice().empty()) Say(err, whole.Notice());
  corrected = corrected || !whole.Totals().empty();
  Destination destination(options.output, out);
  if (!destination.Opened(err)) return 2;
  out = destination.Stream();
  // Every line ends as it was read: in LF, the last perhaps in none; a line too long to be
  // checked goes through as it was.
  ForEachLine(
      spool,
      [&](std::string_view line, bool cut, bool ended) {
        Put(out, rewrite.Rewrite(line, cut));
        if (ended) Put(out, "\n");
        return true;
      },
      [&](std::string_view bytes) { Put(out, bytes); });
  if (!destination.Finish(err)) return 2;
  Say(err, whole.Summary());
  return corrected ? 1 : 0;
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
