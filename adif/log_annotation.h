// A whole log annotated as it streams, the same for the tool and the page: read by the scanner,
// its chunks annotated on every core and handed on in order to a sink.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "adif/annotate.h"
#include "adif/scanner.h"
#include "adif/station.h"

namespace orvalgrid::adif {

// Where an annotated log goes, in order: its bytes, and the messages about its records, each
// after the bytes of the records before it.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Bytes(std::string_view bytes) = 0;
  virtual void Messages(std::string_view messages) = 0;
};

// The own station that the user gives for the records that give none (the tool's --my-grid,
// the page's own locator): none when none is given, or what is wrong with it, named after
// where it came from ("--my-grid: 'JO9' is not a locator: ...").
std::variant<std::optional<Station>, std::string> GivenOwnStation(
    const std::optional<std::string_view>& locator, std::string_view source);

// Annotates the log from source into sink (see AnnotateChunk) and returns what became of its
// records. A failure other than a record's (memory running out) stops the output where it
// happened and is thrown, naming the record.
Tally AnnotateLog(ByteSource& source, const AnnotateOptions& options, LogSink& sink);

// A log held in memory, annotated: its bytes, the messages about its records and what became of
// them; progress, where given, is told how many of the log's bytes have been read as the reading
// goes on. A failure other than a record's is thrown, as AnnotateLog throws it.
struct AnnotatedText {
  std::string bytes;
  std::string messages;
  Tally tally;
};
AnnotatedText AnnotateText(std::string_view log, const AnnotateOptions& options,
                           const ReadProgress& progress = {});

// Whether a log held in memory has a record and every record reads whole (see RecordReadable);
// else appends the reasons to messages.
bool RecordsReadable(std::string_view log, std::string& messages);

// Whether the log ends inside a record, its <EOR> missing: a file cut short, to which a record
// appended would run on in the one before.
bool EndsInsideARecord(ByteSource& source);

}  // namespace orvalgrid::adif
