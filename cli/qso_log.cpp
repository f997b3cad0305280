#include "cli/qso_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "adif/fields.h"
#include "adif/log_annotation.h"
#include "cli/log_input.h"
#include "cli/shown_text.h"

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

// Whether the log, as it is, ends inside a record: false for one that cannot be read either.
bool LogEndsInsideARecord(const std::string& path) {
  LogInput log(path);
  return log.Opened() && adif::EndsInsideARecord(log);
}

// The ADIF file to write of the QSO: its Logged ADIF where that reads whole, else the QSO Logged
// before it; none where neither can be written.
std::optional<std::string_view> WrittenAdif(const digimode::LoggedQso& qso, std::string& messages) {
  std::string problems;
  if (adif::RecordsReadable(qso.adif, problems)) return qso.adif;
  const std::string name =
      "the " + std::string(digimode::TypeName(qso.type)) + " from " + qso.sender;
  AppendRenamed(messages, problems, name + ": ");
  if (qso.fallback.empty()) {
    messages += name + " is not written: it cannot be read\n";
    return std::nullopt;
  }
  messages += name + " is not written: its QSO Logged is, in its place\n";
  return qso.fallback;
}

}  // namespace

std::optional<std::string> StartQsoLog(const std::string& path) {
  const std::filesystem::path file = PathOf(path);
  std::error_code error;
  if (std::filesystem::is_directory(file, error))
    return "cannot open the log " + path + ": " + std::strerror(EISDIR);
  const bool started = std::filesystem::file_size(file, error) > 0 && !error;
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out && !started) out << kQsoLogHeader;
  if (out) out.close();
  if (!out) return "cannot open the log " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

bool AppendQso(const std::string& path, const digimode::LoggedQso& qso, std::string& messages) {
  const std::optional<std::string_view> adif = WrittenAdif(qso, messages);
  if (!adif) return true;
  adif::AnnotatedText annotated = adif::AnnotateText(*adif, {});
  messages += annotated.messages;
  const std::string_view record = RecordOf(annotated.bytes);
  const std::filesystem::path file = PathOf(path);
  std::error_code error;
  const bool started = std::filesystem::file_size(file, error) > 0 && !error;
  const bool unended = started && LogEndsInsideARecord(path);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out) {
    if (!started) out << kQsoLogHeader;
    if (unended) {
      out << "<EOR>\n";
      messages += "the log's last record had no <EOR>: one is added before the QSO\n";
    }
    out << record;
    if (!record.empty() && record.back() != '\n') out << '\n';
    out.close();
  }
  if (!out) {
    messages += "cannot write the QSO to " + path + ": " + std::strerror(errno) + "\n";
    return false;
  }
  return true;
}

}  // namespace orvalgrid
