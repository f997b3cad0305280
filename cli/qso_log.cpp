/*
 * Appends one QSO to a log file: the text is annotated, its header cut off, and the record added,
 * after the log's own header when the file is new or empty.
 */
#include "cli/qso_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "adif/fields.h"
#include "adif/log_annotation.h"
#include "cli/log_input.h"

namespace orvalgrid {
namespace {

// The record of an ADIF file: what follows its header's <EOH> (in any case), without the white
// space before it.
std::string_view RecordOf(std::string_view adif) {
  constexpr std::string_view kEndOfHeader = "<EOH>";
  for (std::size_t at = adif.find('<'); at != std::string_view::npos; at = adif.find('<', at + 1)) {
    // Without an <EOH> the whole text is taken as the record.
    if (adif::IsName(adif.substr(at, kEndOfHeader.size()), kEndOfHeader)) {
      adif.remove_prefix(at + kEndOfHeader.size());
      break;
    }
  }
  const std::size_t first = adif.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : adif.substr(first);
}

}  // namespace

bool AppendQso(const std::string& path, std::string_view adif, std::string& messages) {
  adif::AnnotatedText annotated = adif::AnnotateText(adif, {});
  messages += annotated.messages;
  const std::string_view record = RecordOf(annotated.bytes);
  const std::filesystem::path file = PathOf(path);
  std::error_code error;
  // A missing file sets error, so the failure value of file_size is not taken for a size.
  const bool started = std::filesystem::file_size(file, error) > 0 && !error;
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out) {
    if (!started) out << kQsoLogHeader;
    out << record;
    if (!record.empty() && record.back() != '\n') out << '\n';
    out.close();
  }
  // Tested after close, which writes out the buffer, so a late write failure is seen too.
  if (!out) {
    messages += "cannot write the QSO to " + path + ": " + std::strerror(errno) + "\n";
    return false;
  }
  return true;
}

}  // namespace orvalgrid
