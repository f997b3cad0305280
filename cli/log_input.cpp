/*
 * Opens the log and hands its bytes to the ADIF reader, keeping the reason when opening or reading
 * fails. in_ is the stream read from, and file_ owns it only when it is a named file.
 */
#include "cli/log_input.h"

#include <cerrno>
#include <cstring>

namespace orvalgrid {

std::filesystem::path PathOf(const std::string& utf8) {
  // A path made from char8_t text is read as UTF-8, whatever the platform's narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

LogInput::LogInput(const std::optional<std::string>& file) {
  if (!file) {
    in_ = stdin;
    return;
  }
  name_ = *file;
#ifdef _WIN32
  file_.reset(_wfopen(PathOf(*file).c_str(), L"rb"));
#else
  file_.reset(std::fopen(file->c_str(), "rb"));
#endif
  if (!file_) {
    error_ = "cannot read " + *file + ": " + std::strerror(errno);
    return;
  }
  in_ = file_.get();
}

std::size_t LogInput::Read(char* buffer, std::size_t size) {
  const std::size_t read = std::fread(buffer, 1, size, in_);
  // Zero bytes mean the end or a failure, and ferror tells which.
  if (read == 0 && std::ferror(in_)) readError_ = errno;
  return read;
}

std::string LogInput::ReadProblem() const {
  return "cannot read " + name_ + ": " + std::strerror(readError_);
}

void LogInput::Close() {
  // Standard input is not held by file_, so it stays open here.
  file_.reset();
  in_ = nullptr;
}

}  // namespace orvalgrid
