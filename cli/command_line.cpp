#include "cli/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/locator_and_position.h"
#include "cli/pair.h"

namespace orvalgrid {
namespace {

constexpr const char* kUsage =
    "Usage: orvalgrid-qrb [--long-path] LOC1 LOC2\n"
    "       orvalgrid-qrb [--long-path] [-] < pairs\n"
    "       orvalgrid-qrb --locator [--length N] LATITUDE LONGITUDE\n"
    "       orvalgrid-qrb --locator [--length N] [-] < coordinates\n"
    "       orvalgrid-qrb --position LOCATOR\n"
    "       orvalgrid-qrb --position [-] < locators\n"
    "Shows the positions of two six-character Maidenhead locators, the distance (QRB) and\n"
    "the bearing from the first to the second, as the Orvalgrid window does.\n"
    "With no locators, or -, reads lines \"LOC1 LOC2\" (white space or comma between them)\n"
    "from standard input and writes one TAB-separated line for each: LOC1, LOC2, latitude 1,\n"
    "longitude 1, latitude 2, longitude 2, QRB, bearing.\n"
    "\n"
    "  --long-path   also the long path: the rest of the 6370 km great circle (QRB LP) and\n"
    "                the bearing turned by 180 degrees (Bearing LP), as QRB and bearing are\n"
    "                shown; two more fields in batch mode\n"
    "  --locator     the locator of the cell that holds a point, found by exact comparison:\n"
    "                decimal degrees (52.0208, -0.5) or degrees and minutes (\"52* 1'\"), or\n"
    "                either with N/S or E/W after it; batch lines \"LATITUDE LONGITUDE\" give\n"
    "                both echoed and the locator\n"
    "  --length N    the locator's length: 2, 4, 6 (the default), 8 or 10\n"
    "  --position    the true centre of a locator of 2 to 10 characters in decimal degrees,\n"
    "                exact and rounded to six decimals; for six characters also the window's\n"
    "                centre, which its short decimals (0.04166, 0.0208, 0.08333) place\n"
    "                slightly apart; batch lines \"LOCATOR\" give it echoed and the four values\n"
    "  --            ends the options (a negative number is never taken for one)\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 all good, 1 a value or line was not understood, 2 wrong usage.\n";

int Usage() {
  WriteUsage(stderr);
  return 2;
}

int Wrong(const std::string& message) {
  std::fprintf(stderr, "orvalgrid-qrb: %s\n", message.c_str());
  return Usage();
}

enum class Mode { kPair, kLocator, kPosition };

constexpr std::string_view kLengths[] = {"2", "4", "6", "8", "10"};

bool IsNumber(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' &&
         (std::isdigit(static_cast<unsigned char>(argument[1])) || argument[1] == '.');
}

}  // namespace

void WriteUsage(std::FILE* out) { std::fputs(kUsage, out); }

int RunCommandLine(int argc, char** argv) {
  Mode mode = Mode::kPair;
  bool longPath = false, lengthGiven = false, optionsEnded = false;
  int length = 6;
  std::vector<std::string_view> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-' || IsNumber(argument)) {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      WriteUsage(stdout);
      return 0;
    } else if (argument == "--version") {
      std::puts("orvalgrid-qrb " ORVALGRID_VERSION);
      return 0;
    } else if (argument == "--long-path") {
      longPath = true;
    } else if (argument == "--locator" || argument == "--position") {
      const Mode chosen = argument == "--locator" ? Mode::kLocator : Mode::kPosition;
      if (mode != Mode::kPair && mode != chosen) {
        return Wrong("--locator and --position exclude each other");
      }
      mode = chosen;
    } else if (argument == "--length" || argument.rfind("--length=", 0) == 0) {
      std::string_view value = argument.substr(std::strlen("--length"));
      if (value.empty()) {
        if (++i == argc) return Wrong("--length takes 2, 4, 6, 8 or 10");
        value = argv[i];
      } else {
        value.remove_prefix(1);
      }
      const auto accepted = std::find(std::begin(kLengths), std::end(kLengths), value);
      if (accepted == std::end(kLengths)) {
        return Wrong("--length takes 2, 4, 6, 8 or 10, not '" + std::string(value) + "'");
      }
      length = 2 * static_cast<int>(accepted - std::begin(kLengths) + 1);
      lengthGiven = true;
    } else {
      return Wrong("unknown option '" + std::string(argument) + "'");
    }
  }
  if (longPath && mode != Mode::kPair) return Wrong("--long-path goes with pairs of locators");
  if (lengthGiven && mode != Mode::kLocator) return Wrong("--length goes with --locator");

  const bool batch = operands.empty() || (operands.size() == 1 && operands[0] == "-");
  switch (mode) {
    case Mode::kPair:
      if (batch) return RunBatch(STDIN_FILENO, stdout, stderr, [&] { return PairLines(longPath); });
      if (operands.size() == 2) return ShowPair(operands[0], operands[1], longPath, stdout, stderr);
      return Wrong("expected two locators, or none to read standard input");
    case Mode::kLocator:
      if (batch)
        return RunBatch(STDIN_FILENO, stdout, stderr, [&] { return LocatorLines(length); });
      if (operands.size() == 2)
        return ShowLocator(operands[0], operands[1], length, stdout, stderr);
      return Wrong("expected a latitude and a longitude, or none to read standard input");
    case Mode::kPosition:
      if (batch) return RunBatch(STDIN_FILENO, stdout, stderr, PositionLines);
      if (operands.size() == 1) return ShowPosition(operands[0], stdout, stderr);
      return Wrong("expected one locator, or none to read standard input");
  }
  return Usage();
}

}  // namespace orvalgrid
