#include "cli/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "cli/batch.h"
#include "cli/pair.h"

namespace orvalgrid {
namespace {

constexpr const char* kUsage =
    "Usage: orvalgrid-qrb LOC1 LOC2\n"
    "       orvalgrid-qrb [-] < pairs\n"
    "Shows the positions of two six-character Maidenhead locators, the distance (QRB) and\n"
    "the bearing from the first to the second, as the Orvalgrid window does.\n"
    "With no locators, or -, reads lines \"LOC1 LOC2\" (white space or comma between them)\n"
    "from standard input and writes one TAB-separated line for each: LOC1, LOC2, latitude 1,\n"
    "longitude 1, latitude 2, longitude 2, QRB, bearing.\n"
    "Exit status: 0 all good, 1 a locator or line was not understood, 2 wrong usage.\n"
    "Options: --help, --version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("orvalgrid-qrb " ORVALGRID_VERSION);
      return 0;
    }
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr, "orvalgrid-qrb: unknown option '%s'\n", argv[i]);
      return Usage();
    }
  }
  if (argc == 1 || (argc == 2 && std::strcmp(argv[1], "-") == 0)) {
    return RunBatch(STDIN_FILENO, stdout, stderr);
  }
  if (argc == 3) return ShowPair(argv[1], argv[2], stdout, stderr);
  std::fprintf(stderr, "orvalgrid-qrb: expected two locators, or none to read standard input\n");
  return Usage();
}

}  // namespace orvalgrid
