/*
 * Writes to a temporary file in the target's directory and renames it over the target at the end.
 * The constructor creates it, the caller writes through Stream(), and Commit flushes, syncs,
 * closes and renames, in that order. temporary_ keeps the name until the rename has worked, so the
 * destructor cleans up after a failure or a missing Commit. Commit needs an open stream and can be
 * called once.
 */
#include "cli/output_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvalgrid {
namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
  const std::u8string name = path.u8string();
  return std::string(what) + " " + std::string(name.begin(), name.end()) + ": " +
         std::strerror(error);
}

#ifdef _WIN32
// A new file of a name of its own beside the target, for writing.
std::FILE* CreateBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    created = target;
    created +=
        L".orvalgrid-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    int fd = -1;
    // _O_EXCL fails on a name already taken, and only that failure moves on to the next number.
    if (_wsopen_s(&fd, created.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYRW,
                  _S_IREAD | _S_IWRITE) == 0) {
      return _fdopen(fd, "wb");
    }
    if (errno != EEXIST) break;
  }
  return nullptr;
}

bool SyncToDisk(std::FILE* stream) { return _commit(_fileno(stream)) == 0; }

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  // MoveFileExW does not set errno, which Commit reads for its message.
  errno = EACCES;
  return false;
}
#else
std::FILE* CreateBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  std::string name = target.native() + ".orvalgrid-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return nullptr;
  created = name;
  // mkstemp makes the file for its owner alone: give it the target's permissions, or those of a
  // new file.
  struct stat existing;
  mode_t mode;
  if (stat(target.c_str(), &existing) == 0) {
    // Permission bits only, without the file type.
    mode = existing.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd, mode) != 0) {
    close(fd);
    return nullptr;
  }
  return fdopen(fd, "wb");
}

bool SyncToDisk(std::FILE* stream) { return fsync(fileno(stream)) == 0; }

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& target) : target_(target) {
  stream_ = CreateBeside(target, temporary_);
  if (!stream_) error_ = Describe(target, "cannot write beside", errno);
}

OutputFile::~OutputFile() {
  if (stream_) std::fclose(stream_);
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

bool OutputFile::Commit() {
  // Taken out of stream_ so that the destructor does not close it again.
  std::FILE* stream = std::exchange(stream_, nullptr);
  const bool written = std::fflush(stream) == 0 && !std::ferror(stream) && SyncToDisk(stream);
  // Saved because fclose may change errno.
  const int writeError = errno;
  const bool closed = std::fclose(stream) == 0;
  if (!written || !closed) {
    error_ = Describe(temporary_, "cannot write", written ? errno : writeError);
    return false;
  }
  if (!RenameOver(temporary_, target_)) {
    error_ = Describe(target_, "cannot replace", errno);
    return false;
  }
  // Nothing is left for the destructor to delete.
  temporary_.clear();
  return true;
}

}  // namespace orvalgrid
