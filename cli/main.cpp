// orvalgrid-qrb: the window's results for scripts and contest logs.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "calc/pass.h"
#include "cli/batch.h"
#include "cli/locator_text.h"
#include "extended/extended.h"
#include "numtext/decimal_point.h"

namespace {

using namespace orvalgrid;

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

int ShowPair(const char* argument1, const char* argument2) {
  std::string locator[2];
  UpperCaseInto(argument1, locator[0]);
  UpperCaseInto(argument2, locator[1]);
  LabelTexts labels;
  Recalculate(locator[0], locator[1], labels);
  for (int i = 0; i < kLabelCount; ++i) {
    const std::string caption = std::string(kLabelCaptions[i]) + ":";
    if (labels[i] && !labels[i]->empty()) {
      std::printf("%-13s%s\n", caption.c_str(), labels[i]->c_str());
    } else {
      std::printf("%s\n", caption.c_str());
    }
  }
  int status = 0;
  for (const std::string& text : locator) {
    const std::string problem = LocatorProblem(text);
    if (problem.empty()) continue;
    std::fprintf(stderr, "orvalgrid-qrb: %s\n", problem.c_str());
    status = 1;
  }
  return status;
}

int Run(int argc, char** argv) {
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
  if (argc == 3) return ShowPair(argv[1], argv[2]);
  std::fprintf(stderr, "orvalgrid-qrb: expected two locators, or none to read standard input\n");
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  ResetFpu();
  ReadLocaleDecimalPoint();
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvalgrid-qrb: %s\n", e.what());
    return 1;
  }
}
