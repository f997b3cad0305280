// The log the listening tool keeps: each QSO the program logs appended to an ADIF file with its
// DISTANCE, as --adif annotates a log.
#pragma once

#include <string>
#include <string_view>

namespace orvalgrid {

// The header of a log the tool starts.
inline constexpr std::string_view kQsoLogHeader =
    "Orvalgrid QSO log\n<ADIF_VER:5>3.1.4\n<PROGRAMID:13>orvalgrid-qrb\n<EOH>\n";

// Appends the QSO (an ADIF file of one record, its header left out) to the log at path (UTF-8),
// annotated with its DISTANCE; a log that does not exist yet, or is empty, starts with the
// header. The file is closed again, so nothing waits in a buffer. Appends a line to messages for
// a record that cannot be read (it is written as it came) and returns false, with the reason in
// messages, when the file cannot be written.
bool AppendQso(const std::string& path, std::string_view adif, std::string& messages);

}  // namespace orvalgrid
