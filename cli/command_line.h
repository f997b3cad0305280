// The command line of orvalgrid-qrb: a pair or batch mode of pairs (with --long-path, the long
// path too; --units), a station log annotated (--adif), coordinates to a locator (--locator), a
// locator's centre (--position), the antenna turned (--rotate), --help and --version.
#pragma once

#include <cstdio>

namespace orvalgrid {

// The help that --help shows: every mode and option, and the exit status.
void WriteUsage(std::FILE* out);

// Runs the tool for its arguments (UTF-8) on the standard streams; returns the exit status: 0
// all good, 1 a locator, line or record not understood, a file not read or written or a turn
// failed, 2 wrong usage, 130 a turn stopped by Ctrl+C.
int RunCommandLine(int argc, char** argv);

}  // namespace orvalgrid
