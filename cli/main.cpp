// orvalgrid-qrb: the window's results for scripts and contest logs.
#include <cstdio>
#include <exception>
#include <initializer_list>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "cli/own_console.h"
#endif

#include "cli/command_line.h"
#include "numtext/decimal_point.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes on every platform: lines end in LF, and a Ctrl-Z byte is only a byte. The C
  // run-time's text mode would write CR LF and stop reading at Ctrl-Z.
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
#endif
  orvalgrid::ReadLocaleDecimalPoint();
  try {
#ifdef _WIN32
    if (argc == 1 && orvalgrid::HasAConsoleOfItsOwn()) {
      orvalgrid::WriteUsage(stdout);
      orvalgrid::WaitInItsOwnConsole();
      return 0;
    }
#endif
    return orvalgrid::RunCommandLine(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvalgrid-qrb: %s\n", e.what());
    return 1;
  }
}
