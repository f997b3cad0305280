// The tool's output, every write checked: the first failure of a stream is kept with the reason
// the failing call gave, and said once after the last write ("cannot write standard output: No
// space left on device"), never taken from a later call that did not fail.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace orvalgrid {

// Writes the text to the stream (from any thread, one at a time per stream).
void Put(std::FILE* out, std::string_view text);

// Flushes the stream, as before a message that must not run ahead of what was written.
void Flush(std::FILE* out);

// Flushes the stream; the reason of its first failed write or flush, or 0 when all went out.
int WriteError(std::FILE* out);

// Lets go of what is kept of a stream's failures, before it is closed.
void Forget(std::FILE* out);

// Flushes standard output and says on err, once, why it could not be written; true when it was.
bool StandardOutputWritten(std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
