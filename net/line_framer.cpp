/*
 * Takes the first whole line off the stored bytes and leaves the rest, finished or not, for later
 * calls.
 */
#include "net/line_framer.h"

namespace orvalgrid::net {

std::optional<std::string> LineFramer::Next() {
  const std::size_t end = pending_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace orvalgrid::net
