// A file the tool writes that the user named (--output). A regular file takes its new content only
// when it is complete: written beside it under a name of its own, then renamed over it, so it is
// never half written, even when it is the file being read; it keeps its mode, and its owner and
// group where the user may give them. A symbolic link keeps pointing where it did: the file it
// resolves to is the one replaced. A file with other hard links is written in place once the new
// content is complete, so that every name keeps showing it. Anything else (a device, a FIFO, a
// socket, /proc/self/fd/1) is written to directly. A file that is read-only, or that the user may
// not write, is left as it is, and so is the target when the tool is ended by a signal: the file
// beside it goes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace orvalgrid {

class OutputFile {
 public:
  // Opens the target for writing as above; on failure Stream() is null and Error() says why.
  explicit OutputFile(const std::filesystem::path& target);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the file beside the target, unless Commit put it in place.
  ~OutputFile();

  std::FILE* Stream() const { return stream_; }
  const std::string& Error() const { return error_; }

  // Writes the file out to the disk and puts it in the target's place; false, with Error(), when
  // any of that fails, and then the target is as it was (but for one written to directly).
  bool Commit();

 private:
  std::filesystem::path target_;     // as the user named it
  std::filesystem::path replaced_;   // the file that takes the new content
  std::filesystem::path temporary_;  // beside it, until committed
  bool direct_ = false;              // written to directly: no regular file
  bool inPlace_ = false;             // a regular file with other hard links
  std::FILE* stream_ = nullptr;
  std::string error_;
};

// Where a result goes: the file the user named (--output), as an OutputFile, else standard
// output.
class Destination {
 public:
  Destination(const std::optional<std::string>& output, std::FILE* standardOutput);

  // Where to write; null when the file cannot be opened, which Opened says on err.
  std::FILE* Stream() const { return stream_; }
  bool Opened(std::FILE* err) const;
  // Everything written out: the file put in its place, or standard output flushed; false when
  // it could not be, which it says on err.
  bool Finish(std::FILE* err);

 private:
  std::optional<OutputFile> file_;
  std::FILE* stream_;
};

// Whether two names name one file (and it exists).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace orvalgrid
