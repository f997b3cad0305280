/*
 * Counts the grid squares of a log and gives them as TAB-separated rows or as a map. CountGrids
 * opens the log itself, has CountLog fill one GridCount and then takes the rows and the summary
 * from it. WriteGridMap gets its input from WriteMapOfLog and hands it a callback that counts the
 * same way. In both, a record that cannot be read is reported and marks the result as not good,
 * but the other squares are still shown.
 */
#include "cli/grids.h"

#include "cli/log_input.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "map/grid_map.h"

namespace orvalgrid {
namespace {

void SayMessages(std::FILE* err, std::string_view messages) {
  std::fwrite(messages.data(), 1, messages.size(), err);
}

// A row as a TAB-separated line, no field breaking it.
template <class Row>
void WriteRow(std::FILE* out, const Row& row) {
  std::string line;
  for (const std::string& field : row) {
    if (!line.empty()) line += '\t';
    line += FieldText(field);
  }
  line += '\n';
  Put(out, line);
}

}  // namespace

int CountGrids(const LogOptions& log, const GridsOptions& options, std::FILE* out, std::FILE* err) {
  LogInput input(log.input);
  if (!input.Opened()) {
    Say(err, input.Error());
    return 1;
  }
  grids::GridCount count(options.count);
  grids::CountLog(input, count, [&](std::string_view messages) {
    Flush(out);
    SayMessages(err, messages);
  });
  // A failed read ends here, before the first row, so the counts of half a log are not written as
  // if complete.
  if (input.ReadError() != 0) {
    Say(err, input.ReadProblem());
    return 1;
  }
  if (options.list) {
    for (const grids::SquareRow& row : grids::SquareRows(count, options.band)) WriteRow(out, row);
  } else {
    for (const grids::BandRow& row : grids::BandRows(count, options.band)) WriteRow(out, row);
  }
  // The rows are flushed first so that the summary follows them where both streams go to one
  // terminal.
  Flush(out);
  for (const std::string& line : grids::SummaryLines(count)) Say(err, line);
  return count.Counted().unreadable == 0 ? 0 : 1;
}

int WriteGridMap(const LogOptions& log, const GridsOptions& options, const MapOptions& map,
                 std::FILE* out, std::FILE* err) {
  return WriteMapOfLog(
      log, map, out, err,
      [&](adif::ByteSource& input, const std::optional<adif::Station>& own, std::FILE* say) {
        grids::GridCount count(options.count);
        grids::CountLog(input, count,
                        [say](std::string_view messages) { SayMessages(say, messages); });
        return LogPicture{GridMapContent(count, own, map.unit, options.band),
                          grids::SummaryLines(count), count.Counted().unreadable == 0};
      });
}

}  // namespace orvalgrid
