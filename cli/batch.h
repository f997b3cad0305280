// Batch mode: "LOC1 LOC2" lines in, one result line out for each.
#pragma once

#include <cstdio>

namespace orvalgrid {

// Reads lines from the file descriptor in until its end and writes their result lines to out, in
// input order, and the messages about bad lines to err. The lines are computed on all cores.
// Returns the exit status: 0 when every line was good, 1 when any line was bad or reading or
// writing failed.
int RunBatch(int in, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
