/*
 * Writes a text as a quoted JSON string, byte by byte, so UTF-8 sequences pass through unchanged.
 */
#include "web/json_text.h"

#include <cstdio>

namespace orvalgrid {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace orvalgrid
