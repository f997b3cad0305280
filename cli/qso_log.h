// The log the listening tool keeps: each QSO the program logs appended to an ADIF file with its
// DISTANCE, as --adif annotates a log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "digimode/logged_qsos.h"

namespace orvalgrid {

// The header of a log the tool starts.
inline constexpr std::string_view kQsoLogHeader =
    "Orvalgrid QSO log\n<ADIF_VER:5>3.1.4\n<PROGRAMID:13>orvalgrid-qrb\n<EOH>\n";

// Opens the log at path (UTF-8) for appending before the first QSO comes, starting it with the
// header where it does not exist yet or is empty; what is wrong where it cannot be
// ("cannot open the log /x/y.adi: No such file or directory").
std::optional<std::string> StartQsoLog(const std::string& path);

// Appends the QSO's record (its ADIF file's header left out) to the log at path, annotated with
// its DISTANCE. The file is closed again, so nothing waits in a buffer. Nothing that cannot be
// read goes in: a Logged ADIF that does not read whole is replaced by the QSO Logged before it,
// or left out where none came, and a log whose last record lacks its <EOR> gets one first; each
// is said in messages, as is a record whose position cannot be read (it is written as it came).
// Returns false, with the reason in messages, when the file cannot be written.
bool AppendQso(const std::string& path, const digimode::LoggedQso& qso, std::string& messages);

}  // namespace orvalgrid
