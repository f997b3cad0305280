// A file that takes the place of its target only when it is complete: written beside the target
// under a name of its own, then renamed over it, so the target is never half written, even when
// it is the file being read.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace orvalgrid {

class OutputFile {
 public:
  // Creates the file beside the target, with the target's permissions where it exists; on
  // failure Stream() is null and Error() says why.
  explicit OutputFile(const std::filesystem::path& target);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the file, unless Commit put it in place.
  ~OutputFile();

  std::FILE* Stream() const { return stream_; }
  const std::string& Error() const { return error_; }

  // Writes the file out to the disk and renames it over the target; false, with Error(), when
  // any of that fails, and then the target is as it was.
  bool Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* stream_ = nullptr;
  std::string error_;
};

}  // namespace orvalgrid
