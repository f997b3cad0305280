// Where a log is read from: a file named in UTF-8, or standard input.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "adif/scanner.h"

namespace orvalgrid {

// A file's path from its UTF-8 name, on every platform.
std::filesystem::path PathOf(const std::string& utf8);

class LogInput : public adif::ByteSource {
 public:
  // Opens the file, or takes standard input when there is none; Opened() says whether that
  // worked, and Error() why not.
  explicit LogInput(const std::optional<std::string>& file);

  bool Opened() const { return in_ != nullptr; }
  const std::string& Error() const { return error_; }
  std::size_t Read(char* buffer, std::size_t size) override;
  // The error that ended reading, or 0, and what that is said as ("cannot read log.adi: Is a
  // directory", "cannot read standard input: ...").
  int ReadError() const { return readError_; }
  std::string ReadProblem() const;
  // Closes a file read: Windows replaces no file that is open, and the log read may be the one
  // to be written.
  void Close();

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
  std::FILE* in_ = nullptr;
  std::string name_ = "standard input";
  std::string error_;
  int readError_ = 0;
};

}  // namespace orvalgrid
