#include "cli/shown_text.h"

namespace orvalgrid {

void WriteCaptioned(std::FILE* out, std::string_view caption, std::string_view text) {
  const std::string captioned = std::string(caption) + ":";
  if (text.empty()) {
    std::fprintf(out, "%s\n", captioned.c_str());
  } else {
    std::fprintf(out, "%-13s%.*s\n", captioned.c_str(), static_cast<int>(text.size()), text.data());
  }
}

void Say(std::FILE* err, std::string_view message) {
  std::fprintf(err, "orvalgrid-qrb: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::string FieldText(std::string_view text) {
  std::string field;
  for (const char c : text) {
    field += static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == ',' ? '?' : c;
  }
  return field;
}

}  // namespace orvalgrid
