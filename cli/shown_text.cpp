/*
 * Lays out captioned result lines and messages, and rewrites texts from elsewhere so that they fit
 * into a line.
 */
#include "cli/shown_text.h"

#include <algorithm>

#include "cli/written.h"

namespace orvalgrid {

void WriteCaptioned(std::FILE* out, std::string_view caption, std::string_view text) {
  constexpr std::size_t kTextColumn = 13;
  std::string line = std::string(caption) + ":";
  if (!text.empty()) {
    // "QRB:" is 4 characters and gets 9 spaces; a caption that passes the column is not cut, and
    // its text follows at once.
    line.resize(std::max(line.size(), kTextColumn), ' ');
    line += text;
  }
  line += '\n';
  Put(out, line);
}

void Say(std::FILE* err, std::string_view message) {
  std::fprintf(err, "orvalgrid-qrb: %.*s\n", static_cast<int>(message.size()), message.data());
}

void AppendRenamed(std::string& out, std::string_view messages, std::string_view prefix,
                   std::string_view replaced) {
  while (!messages.empty()) {
    const std::size_t end = std::min(messages.find('\n'), messages.size());
    std::string_view message = messages.substr(0, end);
    if (!replaced.empty() && message.starts_with(replaced)) message.remove_prefix(replaced.size());
    out += prefix;
    out += message;
    out += '\n';
    // A last message without a newline ends at the size itself, so the step past the newline is
    // held to what is left.
    messages.remove_prefix(std::min(end + 1, messages.size()));
  }
}

std::string FieldText(std::string_view text) {
  std::string field;
  for (const char c : text) {
    // Compared unsigned, since a UTF-8 byte above 0x7f may be negative as a char and would count
    // as a control byte.
    field += static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == ',' ? '?' : c;
  }
  return field;
}

}  // namespace orvalgrid
