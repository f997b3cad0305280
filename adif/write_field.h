// An ADIF data specifier, <NAME:LENGTH>DATA, its length the data's bytes: how every writer of
// ADIF here writes a field (the log's DISTANCE, the digital-mode program's QSOs).
#pragma once

#include <string>
#include <string_view>

namespace orvalgrid::adif {

inline void AppendSpecifier(std::string& out, std::string_view name, std::string_view data) {
  out += '<';
  out += name;
  out += ':';
  out += std::to_string(data.size());
  out += '>';
  out += data;
}

}  // namespace orvalgrid::adif
