// The command-line tool, run as a user runs it: arguments, a batch on standard input, exit codes
// and the user's decimal separator.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/locale_builder.h"
#include "tests/run_program.h"

namespace {

using Outcome = orvalgrid::testing::ProgramOutcome;

// Runs the tool with the arguments, the text as standard input and the environment settings.
Outcome RunTool(const std::vector<std::string>& args, const std::string& input,
                const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  std::vector<std::string> command;
  if (*ORVALGRID_EMULATOR != '\0') command.push_back(ORVALGRID_EMULATOR);
  command.push_back(ORVALGRID_QRB);
  command.insert(command.end(), args.begin(), args.end());
  return orvalgrid::testing::RunProgram(command, input, environment);
}

TEST(Tool, ShowsThePairAsTheWindowDoes) {
  const Outcome o = RunTool({"jo92la", "KN23SW"}, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "Latitude 1:  52* 1'\n"
            "Longitude 1: 18* 57'\n"
            "Latitude 2:  43* 56'\n"
            "Longitude 2: 25* 32'\n"
            "QRB:         1022.592 km\n"
            "Bearing:     148.9*\n");
  EXPECT_EQ(o.err, "");
}

TEST(Tool, SaysWhatIsWrongWithAnArgument) {
  const Outcome o = RunTool({"ZZ99ZZ", "KN23SW"}, "");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "Latitude 1:\n"
            "Longitude 1:\n"
            "Latitude 2:  43* 56'\n"
            "Longitude 2: 25* 32'\n"
            "QRB:\n"
            "Bearing:\n");
  EXPECT_EQ(o.err, "orvalgrid-qrb: 'ZZ99ZZ' is not a locator: field letters run A-R\n");

  const Outcome shortText = RunTool({"JO92LA", "KN23S"}, "");
  EXPECT_EQ(shortText.status, 1);
  EXPECT_EQ(shortText.out, "Latitude 1:\nLongitude 1:\nLatitude 2:\nLongitude 2:\nQRB:\nBearing:\n")
      << "a text that is not six characters long computes nothing";
  EXPECT_EQ(shortText.err,
            "orvalgrid-qrb: 'KN23S' is not a locator: a locator has six characters\n");
}

TEST(Tool, AnswersEveryLineOfABatch) {
  const std::string input =
      "JO92LA KN23SW\n"
      "jo92la,kn23sw\n"
      "  JO92LA ,\tJO91LA  \r\n"
      "\n"
      "ZZ99ZZ JO92LA\n"
      "JO92LA JO92LA KN23SW\n"
      "JO92LA JO9XLA\n"
      "IO91WM RO91WM";  // no final line end
  const Outcome o = RunTool({}, input);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n"
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n"
            "JO92LA\tJO91LA\t52* 1'\t18* 57'\t51* 1'\t18* 57'\t111.1776 km\t180*\n"
            "\t\t\t\t\t\t\t\n"
            "ZZ99ZZ\tJO92LA\t\t\t52* 1'\t18* 57'\t\t\n"
            "JO92LA\tJO92LA\t\t\t\t\t\t\n"
            "JO92LA\tJO9XLA\t52* 1'\t18* 57'\t\t\t\t\n"
            "IO91WM\tRO91WM\t51* 31'\t0* -7'\t51* 31'\t179* 52'\t8556.042 km\t360*\n");
  EXPECT_EQ(o.err,
            "line 4: expected two locators, found 0\n"
            "line 5: 'ZZ99ZZ' is not a locator: field letters run A-R\n"
            "line 6: expected two locators, found 3\n"
            "line 7: 'JO9XLA' is not a locator: square digits run 0-9\n");

  const Outcome dash = RunTool({"-"}, "JO92LA KN23SW\n");
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.out, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n");
  EXPECT_EQ(RunTool({}, "").out, "");
}

TEST(Tool, ShowsUnprintableBytesEscaped) {
  const Outcome o = RunTool({}, std::string("JO92LA KN2\0\x1b"
                                            "3\n",
                                            14));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "line 1: 'KN2\\x00\\x1B3' is not a locator: square digits run 0-9\n");
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Tool, AnswersEveryLineOfABadFile) {
  std::string binary;
  std::mt19937 random(6);
  for (int i = 0; i < 1 << 16; ++i) binary += static_cast<char>(random());
  binary += '\n';
  const Outcome noise = RunTool({}, binary);
  EXPECT_EQ(noise.status, 1);
  EXPECT_EQ(Lines(noise.out), Lines(binary));
  std::istringstream messages(noise.err);
  for (std::string message; std::getline(messages, message);) {
    EXPECT_EQ(message.rfind("line ", 0), 0u) << message;
  }

  const std::string megabyte(1 << 20, 'A');
  const Outcome longLine = RunTool({}, "JO92LA " + megabyte + "\nJO92LA KN23SW");
  EXPECT_EQ(longLine.status, 1);
  EXPECT_EQ(Lines(longLine.out), 2u);
  EXPECT_EQ(longLine.out.substr(longLine.out.find('\n') + 1),
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n");
  EXPECT_EQ(longLine.err, "line 1: '" + std::string(32, 'A') +
                              "...' is not a locator: a locator has six characters\n");
}

#ifndef _WIN32  // a pipe closed early ends a process on a signal, which Windows does not have
TEST(Tool, StopsQuietlyWhenItsOutputIsClosed) {
  const std::string command = "yes 'JO92LA KN23SW' | head -n 3000000 | LC_ALL=C " +
                              std::string(*ORVALGRID_EMULATOR ? ORVALGRID_EMULATOR " " : "") +
                              "'" ORVALGRID_QRB "' 2>&1 | head -n 1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
  pclose(pipe);
  EXPECT_EQ(out, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n")
      << "and no message after it";
}
#endif

TEST(Tool, WritesTheUsersDecimalSeparator) {
#ifdef _WIN32
  // The user's regional settings, as the dialog sets them; back to what they were afterwards.
  wchar_t before[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, before, 8);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  const std::string commaOut = RunTool({}, "JO92LA KN23SW\n").out;
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  const std::string pointOut = RunTool({}, "JO92LA KN23SW\n").out;
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before);
#else
  const std::string path = orvalgrid::testing::LocalePath("de_DE", "de_DE.UTF-8");
  ASSERT_FALSE(path.empty()) << "localedef could not build de_DE.UTF-8";
  const std::string commaOut =
      RunTool({}, "JO92LA KN23SW\n", {"LOCPATH=" + path, "LC_ALL=de_DE.UTF-8"}).out;
  const std::string pointOut = RunTool({}, "JO92LA KN23SW\n", {"LC_ALL=C"}).out;
#endif
  EXPECT_EQ(commaOut, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022,592 km\t148,9*\n");
  EXPECT_EQ(pointOut, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n");
}

TEST(Tool, UsageAndVersion) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* outStart;
    const char* errStart;
  } rows[] = {
      {{"--help"}, 0, "Usage: orvalgrid-qrb", ""},
      {{"--version"}, 0, "orvalgrid-qrb " ORVALGRID_VERSION "\n", ""},
      {{"--frobnicate"}, 2, "", "orvalgrid-qrb: unknown option '--frobnicate'\nUsage:"},
      {{"JO92LA"}, 2, "", "orvalgrid-qrb: expected two locators"},
      {{"JO92LA", "KN23SW", "IO91WM"}, 2, "", "orvalgrid-qrb: expected two locators"},
  };
  for (const auto& row : rows) {
    const Outcome o = RunTool(row.args, "");
    EXPECT_EQ(o.status, row.status) << row.args[0];
    EXPECT_EQ(o.out.rfind(row.outStart, 0), 0u) << o.out;
    EXPECT_EQ(o.err.rfind(row.errStart, 0), 0u) << o.err;
  }
}

}  // namespace
