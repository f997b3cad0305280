// orvalgrid-qrb: the window's results for scripts and contest logs.
#include <cstdio>
#include <exception>

#include "cli/command_line.h"
#include "numtext/decimal_point.h"

int main(int argc, char** argv) {
  orvalgrid::ReadLocaleDecimalPoint();
  try {
    return orvalgrid::RunCommandLine(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvalgrid-qrb: %s\n", e.what());
    return 1;
  }
}
