/*
 * Writes and flushes streams and keeps the first failure of each in one list, which a mutex guards
 * because any thread may write. Put and Flush record failures as they happen; WriteError and
 * StandardOutputWritten ask for them after the last write.
 */
#include "cli/written.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "cli/shown_text.h"

namespace orvalgrid {
namespace {

// The streams whose writes failed, each with the reason of its first failure and whether that
// was said. Only failures are kept, so a stream that writes well leaves nothing here.
struct Failure {
  std::FILE* stream;
  int error;
  bool said = false;
};

std::mutex failures_mutex;
std::vector<Failure> failures;

// The caller must hold failures_mutex for as long as it uses the pointer, since adding or erasing
// a failure can move the entries.
Failure* FailureOf(std::FILE* out) {
  const auto found = std::find_if(failures.begin(), failures.end(),
                                  [&](const Failure& failure) { return failure.stream == out; });
  return found == failures.end() ? nullptr : &*found;
}

void Failed(std::FILE* out, int error) {
  const std::lock_guard<std::mutex> lock(failures_mutex);
  // A later failure does not replace the first. An errno of 0 becomes EIO, because WriteError's 0
  // means that all was written.
  if (FailureOf(out) == nullptr) failures.push_back({out, error != 0 ? error : EIO});
}

}  // namespace

void Put(std::FILE* out, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) Failed(out, errno);
}

void Flush(std::FILE* out) {
  if (std::fflush(out) != 0) Failed(out, errno);
}

int WriteError(std::FILE* out) {
  if (std::fflush(out) != 0 || std::ferror(out)) Failed(out, errno);
  const std::lock_guard<std::mutex> lock(failures_mutex);
  const Failure* failure = FailureOf(out);
  return failure == nullptr ? 0 : failure->error;
}

// Streams are told apart by pointer alone, so a stream opened later at the same address would
// inherit the failure.
void Forget(std::FILE* out) {
  const std::lock_guard<std::mutex> lock(failures_mutex);
  std::erase_if(failures, [&](const Failure& failure) { return failure.stream == out; });
}

bool StandardOutputWritten(std::FILE* out, std::FILE* err) {
  const int error = WriteError(out);
  if (error == 0) return true;
  bool said = false;
  {
    const std::lock_guard<std::mutex> lock(failures_mutex);
    // Locked only after WriteError has returned, as that takes the same mutex, which is not
    // recursive. Reading and setting the mark in one step lets just one caller say the message.
    said = std::exchange(FailureOf(out)->said, true);
  }
  if (!said) Say(err, std::string("cannot write standard output: ") + std::strerror(error));
  return false;
}

}  // namespace orvalgrid
