#include "cli/written.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "cli/shown_text.h"

namespace orvalgrid {
namespace {

// The streams written, each with the reason of its first failure (0: none yet) and whether that
// was said.
struct StreamRecord {
  std::FILE* stream;
  int error = 0;
  bool said = false;
};

std::mutex records_mutex;
std::vector<StreamRecord> records;

StreamRecord& RecordOf(std::FILE* out) {
  for (StreamRecord& record : records) {
    if (record.stream == out) return record;
  }
  return records.emplace_back(StreamRecord{out});
}

void Failed(std::FILE* out, int error) {
  const std::lock_guard<std::mutex> lock(records_mutex);
  StreamRecord& record = RecordOf(out);
  if (record.error == 0) record.error = error != 0 ? error : EIO;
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
  const std::lock_guard<std::mutex> lock(records_mutex);
  return RecordOf(out).error;
}

bool StandardOutputWritten(std::FILE* out, std::FILE* err) {
  const int error = WriteError(out);
  if (error == 0) return true;
  bool said;
  {
    const std::lock_guard<std::mutex> lock(records_mutex);
    said = std::exchange(RecordOf(out).said, true);
  }
  if (!said) Say(err, std::string("cannot write standard output: ") + std::strerror(error));
  return false;
}

}  // namespace orvalgrid
