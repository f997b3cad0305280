#include "cli/output_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <utility>

#include "cli/log_input.h"
#include "cli/shown_text.h"
#include "cli/written.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvalgrid {
namespace {

std::string NameOf(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
  return std::string(what) + " " + NameOf(path) + ": " + std::strerror(error);
}

#ifdef _WIN32
// A new file of a name of its own beside the target, for writing.
std::FILE* CreateBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    created = target;
    created +=
        L".orvalgrid-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    int fd = -1;
    if (_wsopen_s(&fd, created.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYRW,
                  _S_IREAD | _S_IWRITE) == 0) {
      return _fdopen(fd, "wb");
    }
    if (errno != EEXIST) break;
  }
  created.clear();
  return nullptr;
}

bool SyncToDisk(std::FILE* stream) { return _commit(_fileno(stream)) == 0; }

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  errno = EACCES;
  return false;
}

void KeepOnSignals() {}
#else
// The file beside the target while it is written, removed by a signal that ends the tool: a
// name kept where the handler can reach it without allocating.
char pendingTemporary[4096];
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(kEndingSignals)];

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (pendingTemporary[0] != '\0') unlink(pendingTemporary);
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void RemoveOnSignals(const std::filesystem::path& temporary) {
  const std::string& name = temporary.native();
  if (name.size() >= sizeof pendingTemporary) return;
  std::memcpy(pendingTemporary, name.c_str(), name.size() + 1);
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryAndEnd;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &action, &previousActions[i]);
  }
}

void KeepOnSignals() {
  if (pendingTemporary[0] == '\0') return;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previousActions[i], nullptr);
  }
  pendingTemporary[0] = '\0';
}

// A new file beside the target, with the mode, owner and group given where the user may.
std::FILE* CreateBeside(const std::filesystem::path& target, std::filesystem::path& created,
                        mode_t mode, const struct stat* owner) {
  std::string name = target.native() + ".orvalgrid-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return nullptr;
  created = name;
  // Another owner only for root; the group for a member of it. Neither is needed to write.
  if (owner != nullptr && fchown(fd, owner->st_uid, owner->st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), owner->st_gid) != 0) {
    errno = 0;
  }
  // mkstemp makes the file for its owner alone.
  if (fchmod(fd, mode) != 0) {
    const int error = errno;
    close(fd);
    unlink(created.c_str());
    created.clear();
    errno = error;
    return nullptr;
  }
  return fdopen(fd, "wb");
}

bool SyncToDisk(std::FILE* stream) { return fsync(fileno(stream)) == 0; }

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Copies the complete new content into the file, whose other names then show it too.
bool CopyInto(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  std::FILE* out = std::fopen(to.c_str(), "r+b");
  bool copied = out != nullptr && ftruncate(fileno(out), 0) == 0;
  char buffer[1 << 16];
  while (copied) {
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, in);
    if (read == 0) break;
    copied = std::fwrite(buffer, 1, read, out) == read;
  }
  const int error = errno;
  copied = copied && !std::ferror(in) && std::fflush(out) == 0 && SyncToDisk(out);
  std::fclose(in);
  if (out != nullptr && std::fclose(out) != 0) copied = false;
  if (!copied && errno == 0) errno = error;
  return copied;
}
#endif

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& target) : target_(target), replaced_(target) {
#ifdef _WIN32
  stream_ = CreateBeside(target, temporary_);
  if (!stream_) error_ = Describe(target, "cannot write beside", errno);
#else
  struct stat existing;
  if (stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {  // a device, a FIFO: written to as it is
      direct_ = true;
      const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY);
      stream_ = fd < 0 ? nullptr : fdopen(fd, "wb");
      if (!stream_) error_ = Describe(target, "cannot write", errno);
      return;
    }
    std::error_code resolved;
    replaced_ = std::filesystem::canonical(target, resolved);
    if (resolved) {
      error_ = Describe(target, "cannot write", resolved.value());
      return;
    }
    // A file that no one may write is kept so, whoever runs the tool (root too).
    if ((existing.st_mode & 0222) == 0) {
      error_ = NameOf(target) + " is read-only: left as it was";
      return;
    }
    if (access(replaced_.c_str(), W_OK) != 0) {
      error_ = Describe(target, "cannot write", errno) + ": left as it was";
      return;
    }
    inPlace_ = existing.st_nlink > 1;
    stream_ = CreateBeside(replaced_, temporary_, existing.st_mode & 07777, &existing);
  } else if (errno == ENOENT) {
    // Not there yet; or a link to a file not there yet, which is then made where it points.
    std::error_code link;
    if (std::filesystem::is_symlink(target, link)) {
      const std::filesystem::path to = std::filesystem::read_symlink(target, link);
      if (!link) replaced_ = to.is_absolute() ? to : target.parent_path() / to;
    }
    const mode_t mask = umask(0);
    umask(mask);
    stream_ = CreateBeside(replaced_, temporary_, 0666 & ~mask, nullptr);
  } else {
    error_ = Describe(target, "cannot write", errno);
    return;
  }
  if (!stream_) {
    error_ = Describe(replaced_, "cannot write beside", errno);
    return;
  }
  RemoveOnSignals(temporary_);
#endif
}

OutputFile::~OutputFile() {
  if (stream_) {
    Forget(stream_);
    std::fclose(stream_);
  }
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
  KeepOnSignals();
}

bool OutputFile::Commit() {
  std::FILE* stream = std::exchange(stream_, nullptr);
  const int writeError = WriteError(stream);
  Forget(stream);
  const bool synced = writeError == 0 && (direct_ || SyncToDisk(stream));
  const int syncError = errno;
  const bool closed = std::fclose(stream) == 0;
  if (writeError != 0 || !synced || !closed) {
    const int error = writeError != 0 ? writeError : !synced ? syncError : errno;
    error_ = Describe(direct_ ? target_ : temporary_, "cannot write", error);
    return false;
  }
  if (direct_) return true;
#ifndef _WIN32
  if (inPlace_) {
    if (!CopyInto(temporary_, replaced_)) {
      // The file may be cut short now: the whole new content stays beside it.
      error_ = Describe(replaced_, "cannot write", errno) + "; the whole of it is in " +
               NameOf(std::exchange(temporary_, {}));
      KeepOnSignals();
      return false;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    temporary_.clear();
    KeepOnSignals();
    return true;
  }
#endif
  if (!RenameOver(temporary_, replaced_)) {
    error_ = Describe(replaced_, "cannot replace", errno);
    return false;
  }
  temporary_.clear();
  KeepOnSignals();
  return true;
}

Destination::Destination(const std::optional<std::string>& output, std::FILE* standardOutput)
    : stream_(standardOutput) {
  if (!output) return;
  file_.emplace(PathOf(*output));
  stream_ = file_->Stream();
}

bool Destination::Opened(std::FILE* err) const {
  if (stream_ == nullptr) Say(err, file_->Error());
  return stream_ != nullptr;
}

bool Destination::Finish(std::FILE* err) {
  if (!file_) return StandardOutputWritten(stream_, err);
  if (file_->Commit()) return true;
  Say(err, file_->Error());
  return false;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace orvalgrid
