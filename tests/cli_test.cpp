// The command-line tool, run as a user runs it: arguments, a batch on standard input, exit codes
// and the user's decimal separator.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the command-line tool as a child process and compares its exit status, standard output and
// standard error with expected texts. RunTool puts the command together and hands it to
// RunProgram, whose ProgramOutcome the checks read; tests with many cases keep them in a local
// table and walk it in a loop. Where the input must be sent in pieces, a signal delivered or the
// peak memory read, the tool is spawned directly with posix_spawn, in parts left out on Windows.
// Build macros give the tool's path, its emulator if there is one and the fixture folders. Tests
// that write files work in temporary folders and remove them.
extern char** environ;
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/random_locator.h"
#include "tests/await.h"
#include "tests/locale_builder.h"
#include "tests/run_program.h"

namespace {

using Outcome = orvalgrid::testing::ProgramOutcome;

// Runs the tool with the arguments, the text as standard input and the environment settings.
Outcome RunTool(const std::vector<std::string>& args, const std::string& input,
                const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  std::vector<std::string> command;
  // With an emulator set, that is the program run and the tool is its first argument. The macro
  // must be defined as a string in either case: its first character alone decides, so a build
  // without an emulator defines it as empty.
  if (*ORVALGRID_EMULATOR != '\0') command.push_back(ORVALGRID_EMULATOR);
  command.push_back(ORVALGRID_QRB);
  command.insert(command.end(), args.begin(), args.end());
  // An environment given by the caller takes the place of the default list and is not added to it.
  // A test that passes its own list must therefore set LC_ALL itself if it compares numbers or
  // system error texts, as both depend on the locale.
  return orvalgrid::testing::RunProgram(command, input, environment);
}

TEST(Tool, ShowsThePairAsTheWindowDoes) {
  // One locator is in lower case and the other in upper case, so the same lines also show that
  // argument form takes either.
  const Outcome o = RunTool({"jo92la", "KN23SW"}, "");
  EXPECT_EQ(o.status, 0);
  // Distances carry up to seven significant digits and bearings up to four, not a fixed number of
  // decimals: 1022.592 km and 148.9* here, 111.1776 km and 2.923* in other tests. Trailing zeros
  // are dropped, as in 39001.3 km. Positions are whole minutes: 52.0208 degrees is 52 degrees and
  // 1.25 minutes, shown as 52* 1'.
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
  // Status 1 stands for input that was understood as a request but could not be answered. Wrong
  // usage, such as an unknown option, gives 2 in the tables below.
  EXPECT_EQ(o.status, 1);
  // The labels stay when their values are missing, with nothing after the colon, not even a space.
  // The valid locator keeps its position, while distance and bearing need both and stay empty.
  EXPECT_EQ(o.out,
            "Latitude 1:\n"
            "Longitude 1:\n"
            "Latitude 2:  43* 56'\n"
            "Longitude 2: 25* 32'\n"
            "QRB:\n"
            "Bearing:\n");
  EXPECT_EQ(o.err, "orvalgrid-qrb: 'ZZ99ZZ' is not a locator: field letters run A-R\n");

  // Not two six-character texts: the valid one's true centre, and no mark of true centres, as
  // no result is computed between them.
  const Outcome shortText = RunTool({"JO92LA", "KN23S"}, "");
  EXPECT_EQ(shortText.status, 1);
  EXPECT_EQ(
      shortText.out,
      "Latitude 1:  52* 1'\nLongitude 1: 18* 57'\nLatitude 2:\nLongitude 2:\nQRB:\nBearing:\n");
  EXPECT_EQ(shortText.err,
            "orvalgrid-qrb: 'KN23S' is not a locator: a locator has 2, 4, 6, 8, 10 or 12 "
            "characters\n");
}

TEST(Tool, AnswersEveryLineOfABatch) {
  // Each line is one case: blanks, a comma, and a comma with a tab and a carriage return as
  // separators; an empty line; a bad first locator; one locator too many; a bad second one; and a
  // last line that ends with the input. Eight lines go in, so eight must come out.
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
  // One bad line is enough for status 1, although the good lines around it are answered in full.
  EXPECT_EQ(o.status, 1);
  // A line has eight fields and so seven tabs, whatever is missing, which keeps the columns in
  // place for a reader of the output. The last pair lies on opposite meridians at 51.5208 N, so
  // the path crosses the pole: 180 - 2 x 51.5208 = 76.958 degrees, at 111.1776 km each about
  // 8556.04 km. Due north is written 360*, not 0*. West of Greenwich by less than a degree, the
  // minutes carry the sign: 0* -7'.
  EXPECT_EQ(o.out,
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n"
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n"
            "JO92LA\tJO91LA\t52* 1'\t18* 57'\t51* 1'\t18* 57'\t111.1776 km\t180*\n"
            "\t\t\t\t\t\t\t\n"
            "ZZ99ZZ\tJO92LA\t\t\t52* 1'\t18* 57'\t\t\n"
            "JO92LA\tJO92LA\t\t\t\t\t\t\n"
            "JO92LA\tJO9XLA\t52* 1'\t18* 57'\t\t\t\t\n"
            "IO91WM\tRO91WM\t51* 31'\t0* -7'\t51* 31'\t179* 52'\t8556.042 km\t360*\n");
  // Lines are numbered from 1 and empty ones count, so the numbers match those an editor shows.
  // Lines that were answered leave no message.
  EXPECT_EQ(o.err,
            "line 4: expected two locators, found 0\n"
            "line 5: 'ZZ99ZZ' is not a locator: field letters run A-R\n"
            "line 6: expected two locators, found 3\n"
            "line 7: 'JO9XLA' is not a locator: square digits run 0-9\n");

  // A lone dash reads standard input just as no argument does. Empty input is not a line with
  // empty fields: it gives no output at all.
  const Outcome dash = RunTool({"-"}, "JO92LA KN23SW\n");
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.out, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n");
  EXPECT_EQ(RunTool({}, "").out, "");
}

TEST(Tool, ShowsUnprintableBytesEscaped) {
  // The length 14 is given because the text holds a zero byte, at which a plain C string would
  // end: JO92LA, the blank, KN2, the two control bytes, 3 and the line end. The literal is split
  // before the 3, which would otherwise be read as another digit of the hexadecimal escape.
  const Outcome o = RunTool({}, std::string("JO92LA KN2\0\x1b"
                                            "3\n",
                                            14));
  EXPECT_EQ(o.status, 1);
  // The second word has six bytes, K, N, 2, the two control bytes and 3, so it passes the check of
  // its length and fails at its fourth, where a square digit belongs. The message shows the two
  // control bytes as text, so they do not reach the terminal raw.
  EXPECT_EQ(o.err, "line 1: 'KN2\\x00\\x1B3' is not a locator: square digits run 0-9\n");
}

std::size_t Lines(const std::string& text) {
  // Line ends are counted, not lines: text after the last one adds nothing. Input compared by this
  // count therefore has to end with a line end, as the noise below is made to.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Tool, AnswersEveryLineOfABadFile) {
  std::string binary;
  // The fixed seed gives the same 65536 bytes in each run, so a failure can be repeated. They hold
  // zero bytes, control characters and bytes above 127 as they fall.
  std::mt19937 random(6);
  for (int i = 0; i < 1 << 16; ++i) binary += static_cast<char>(random());
  binary += '\n';
  const Outcome noise = RunTool({}, binary);
  EXPECT_EQ(noise.status, 1);
  // One answer for each line is what lets a user match the output with the input by position, and
  // it has to hold for noise as well.
  EXPECT_EQ(Lines(noise.out), Lines(binary));
  std::istringstream messages(noise.err);
  for (std::string message; std::getline(messages, message);) {
    // Searching backwards from position 0 can match there alone, so a result of 0 means the
    // message begins with these words. A line end passed on raw from the quoted input would break
    // a message in two, and its second half would fail here.
    EXPECT_EQ(message.rfind("line ", 0), 0u) << message;
  }

  // A line longer than 4096 bytes is answered with empty fields and skipped, not held whole.
  const std::string megabyte(1 << 20, 'A');
  // The long first line is followed by a good one without a final line end, which shows that the
  // reader finds its place again after skipping and still answers the end of the input.
  const Outcome longLine = RunTool({}, "JO92LA " + megabyte + "\nJO92LA KN23SW");
  EXPECT_EQ(longLine.status, 1);
  EXPECT_EQ(longLine.out,
            "\t\t\t\t\t\t\t\n"
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n");
  // The whole megabyte gives a single message. If the reader took the line in pieces, each piece
  // would count as a line, and both the messages and the number of the line after it would be
  // wrong.
  EXPECT_EQ(longLine.err, "line 1: longer than 4096 bytes\n");

  // Up to 4096 bytes a line is read; what it echoes and what its messages quote is cut short.
  const std::string token(4000, 'B');
  // The line has 7 + 4000 = 4007 bytes, under the limit of 4096, so it is split into words and
  // judged as a locator instead of being refused as too long.
  const Outcome longToken = RunTool({}, "JO92LA " + token + "\n");
  // Both the echo and the quotation in the message keep the first 32 characters and add three
  // dots. The valid first locator still gets its position.
  EXPECT_EQ(longToken.out, "JO92LA\t" + std::string(32, 'B') + "...\t52* 1'\t18* 57'\t\t\t\t\n");
  EXPECT_EQ(longToken.err, "line 1: '" + std::string(32, 'B') +
                               "...' is not a locator: a locator has 2, 4, 6, 8, 10 or 12 "
                               "characters\n");
}

#ifndef _WIN32  // a pipe closed early ends a process on a signal, which Windows does not have
TEST(Tool, StopsQuietlyWhenItsOutputIsClosed) {
  // The input is three million lines of 14 bytes, some 42 MB, far more than the pipes hold, so the
  // tool is still at work when the last head has its line and leaves. The first head puts an end
  // to what yes would write for ever. Messages share the output's pipe, so one written before the
  // first answer would take its place.
  const std::string command = "yes 'JO92LA KN23SW' | head -n 3000000 | LC_ALL=C " +
                              std::string(*ORVALGRID_EMULATOR ? ORVALGRID_EMULATOR " " : "") +
                              "'" ORVALGRID_QRB "' 2>&1 | head -n 1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  // The character is kept in an int, as EOF has to differ from each byte value. Reading goes on to
  // the end before the pipe is closed.
  for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
  // The status returned here is that of the pipeline's last command, head, and tells nothing about
  // the tool, so it is not looked at.
  pclose(pipe);
  EXPECT_EQ(out, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n")
      << "and no message after it";
}
#endif

TEST(Tool, WritesTheUsersDecimalSeparator) {
#ifdef _WIN32
  // The user's regional settings, as the dialog sets them; back to what they were afterwards.
  wchar_t before[8] = {};
  // The separator is read first so that it can be written back at the end. The setting belongs to
  // the user's account and not to this process, which is how the tool, another process, gets to
  // see it; other programs of the same user see it as well while the test runs.
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, before, 8);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  const std::string commaOut = RunTool({}, "JO92LA KN23SW\n").out;
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  const std::string pointOut = RunTool({}, "JO92LA KN23SW\n").out;
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before);
#else
  // The locale is built for the test, so it need not be installed. An empty path means that
  // localedef failed, and the test stops here instead of comparing against the wrong locale.
  const std::string path = orvalgrid::testing::LocalePath("de_DE", "de_DE.UTF-8");
  ASSERT_FALSE(path.empty()) << "localedef could not build de_DE.UTF-8";
  const std::string commaOut =
      RunTool({}, "JO92LA KN23SW\n", {"LOCPATH=" + path, "LC_ALL=de_DE.UTF-8"}).out;
  const std::string pointOut = RunTool({}, "JO92LA KN23SW\n", {"LC_ALL=C"}).out;
#endif
  // The separator changes in the distance and the bearing, the two fields with decimals. Fields
  // are parted by tabs, so a decimal comma cannot be taken for the end of a field.
  EXPECT_EQ(commaOut, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022,592 km\t148,9*\n");
  EXPECT_EQ(pointOut, "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\n");
}

// Each mode in argument form: what it writes, what it says about bad input, its exit status.
TEST(Tool, ConvertsBetweenCoordinatesAndLocators) {
  // Columns are the arguments, the exit status, the whole output and the beginning of the
  // messages; a row for wrong usage may leave out the closing hint. A row worked through: 33.85S
  // 151.2E is 331.2 degrees from the antimeridian and 56.15 from the south pole. 331.2 is 16 x 20
  // + 5 x 2 + 1.2, giving Q, 5 and O (1.2 x 12 = 14.4); 56.15 is 5 x 10 + 6 + 0.15, giving F, 6
  // and D (0.15 x 24 = 3.6): QF56OD. The upper ends 90 and 180 belong to the last cell, RR99XX.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } rows[] = {
      {{"--locator", "52.0208", "18.95829"}, 0, "JO92LA\n", ""},
      {{"--locator", "--length", "10", "52* 1'", "18* 57'"}, 0, "JO92LA44AA\n", ""},
      {{"--locator", "--length=2", "52* 1'N", "18* 57'E"}, 0, "JO\n", ""},
      {{"--locator", "33.85S", "151.2e"}, 0, "QF56OD\n", ""},
      {{"--locator", "-33* -51'", "151.2"}, 0, "QF56OD\n", ""},
      // Minus zero degrees with minutes is west or south, as minus zero and minutes or decimals.
      {{"--locator", "51* 30'", "--", "-0* 7'"}, 0, "IO91WM\n", ""},
      {{"--locator", "51* 30'", "--", "-0* -7'"}, 0, "IO91WM\n", ""},
      {{"--locator", "51* 30'", "--", "-0.1167"}, 0, "IO91WM\n", ""},
      {{"--locator", "51* 30'", "0* 7'"}, 0, "JO01BM\n", ""},
      // A number that cannot be one names its real reason.
      {{"--locator", "52.1234567890123456789012345", "18"},
       1,
       "",
       "orvalgrid-qrb: '52.1234567890123456789012345' is not a latitude: more than 24 "
       "decimals\n"},
      {{"--locator", "52", "1234567890123456789012345678901234567890"},
       1,
       "",
       "orvalgrid-qrb: '12345678901234567890123456789012...' is not a longitude: longitudes run "
       "-180 to 180\n"},
      {{"--locator", "--", "-33.85", "151.2"}, 0, "QF56OD\n", ""},
      {{"--locator", "90", "180"}, 0, "RR99XX\n", ""},
      {{"--locator", "-90", "-180"}, 0, "AA00AA\n", ""},
      {{"--locator", "90.5", "0"},
       1,
       "",
       "orvalgrid-qrb: '90.5' is not a latitude: latitudes run -90 to 90\n"},
      {{"--locator", "52N", "18N"},
       1,
       "",
       "orvalgrid-qrb: '18N' is not a longitude: expected decimal degrees (52.0208), or degrees "
       "and minutes (52* 1')\n"},
      {{"--locator", "52* 60'", "-5W"},
       1,
       "",
       "orvalgrid-qrb: '52* 60'' is not a latitude: minutes run 0 to 59\n"
       "orvalgrid-qrb: '-5W' is not a longitude: a sign and a hemisphere letter\n"},
      {{"--position", "JO92LA"},
       0,
       "Centre:      52.020833 18.958333\nWindow:      52.020800 18.958290\n",
       ""},
      {{"--position", "jo92la12ab"}, 0, "Centre:      52.008594 18.925174\n", ""},
      {{"--position", "JO"}, 0, "Centre:      55.000000 10.000000\n", ""},
      {{"--position", "JO9"},
       1,
       "",
       "orvalgrid-qrb: 'JO9' is not a locator: a locator has 2, 4, 6, 8, 10 or 12 characters\n"},
      {{"--position", "JO92LA12AB3X"},
       1,
       "",
       "orvalgrid-qrb: 'JO92LA12AB3X' is not a locator: digits 11 and 12 run 0-9\n"},
      {{"--position", "jo92la12ab37"}, 0, "Centre:      52.008637 18.925122\n", ""},
      {{"--locator", "--length", "12", "52* 1'", "18* 57'"}, 0, "JO92LA44AA00\n", ""},
      {{"--long-path", "JO92LA", "KN23SW"},
       0,
       "Latitude 1:  52* 1'\nLongitude 1: 18* 57'\nLatitude 2:  43* 56'\nLongitude 2: 25* 32'\n"
       "QRB:         1022.592 km\nBearing:     148.9*\nQRB LP:      39001.3 km\n"
       "Bearing LP:  328.9*\n",
       ""},
      {{"--length", "7", "--locator", "0", "0"},
       2,
       "",
       "orvalgrid-qrb: --length takes 2, 4, 6, 8, 10 or 12, not '7'\nTry 'orvalgrid-qrb "
       "--help'.\n"},
      // Miles, converted from the extended kilometres (1022.592416... km), never from the text.
      {{"--units", "mi", "jo92la", "kn23sw"},
       0,
       "Latitude 1:  52* 1'\nLongitude 1: 18* 57'\nLatitude 2:  43* 56'\nLongitude 2: 25* 32'\n"
       "QRB:         635.4095 mi\nBearing:     148.9*\n",
       ""},
      {{"--units=nmi", "--long-path", "JO92LA", "KN23SW"},
       0,
       "Latitude 1:  52* 1'\nLongitude 1: 18* 57'\nLatitude 2:  43* 56'\nLongitude 2: 25* 32'\n"
       "QRB:         552.1557 nmi\nBearing:     148.9*\nQRB LP:      21059.02 nmi\n"
       "Bearing LP:  328.9*\n",
       ""},
      // Any other pair: between the true centres (52.5 N 19 E, 43.5 N 25 E), and said so.
      {{"JO92", "kn23"},
       0,
       "Latitude 1:  52* 30'\nLongitude 1: 19* 0'\nLatitude 2:  43* 30'\nLongitude 2: 25* 0'\n"
       "QRB:         1094.713 km\nBearing:     153.7*\nCentres:     true centres of the cells\n",
       ""},
      {{"--units", "ft", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --units takes km, mi or nmi, not 'ft'\n"},
      {{"--adif", "--units", "mi"},
       2,
       "",
       "orvalgrid-qrb: --units goes with pairs of locators, maps and --call; a log's DISTANCE is "
       "always "
       "in km\n"},
      {{"--map", "--time", "2023-02-29T12:00Z", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --time takes a UTC date and time, 2026-12-17T16:40Z, not "
       "'2023-02-29T12:00Z'\n"},
      {{"--map", "--size", "99", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --size takes a width in pixels from 100 to 10000, not '99'\n"},
      {{"--time", "2026-12-17T16:40Z", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --time goes with --map of a pair of locators and --moon\n"},
      {{"--map", "--position", "JO92LA"},
       2,
       "",
       "orvalgrid-qrb: --map goes with a pair of locators or with --adif\n"},
      {{"--map", "--long-path", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --long-path goes with pairs of locators, --listen and --call\n"},
      {{"--map", "JO92LA"}, 2, "", "orvalgrid-qrb: --map takes two locators\n"},
      {{"--map", "JO92LA", "KN2"},
       1,
       "",
       "orvalgrid-qrb: 'KN2' is not a locator: a locator has 2, 4, 6, 8, 10 or 12 characters\n"},
      {{"--my-grid", "JO92LA", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --my-grid goes with --adif and --call\n"},
      {{"--adif", "--position"},
       2,
       "",
       "orvalgrid-qrb: --adif and --position exclude each other\n"},
      {{"--adif", "--my-grid", "JO92L"},
       2,
       "",
       "orvalgrid-qrb: --my-grid: 'JO92L' is not a locator: a locator has 2, 4, 6, 8, 10 or 12 "
       "characters\n"},
      {{"--length", "8", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: --length goes with --locator and --grids\n"},
      {{"--long-path", "--position", "JO92LA"},
       2,
       "",
       "orvalgrid-qrb: --long-path goes with pairs of locators, --listen and --call\n"},
      {{"--locator", "--position"},
       2,
       "",
       "orvalgrid-qrb: --locator and --position exclude each other\n"},
      {{"--locator", "52"}, 2, "", "orvalgrid-qrb: expected a latitude and a longitude"},
  };
  for (const auto& row : rows) {
    const Outcome o = RunTool(row.args, "");
    // Failures are labelled with the first two arguments, so a row in this table needs at least
    // two.
    const std::string where = row.args[0] + " " + row.args[1];
    EXPECT_EQ(o.status, row.status) << where;
    EXPECT_EQ(o.out, row.out) << where;
    // The comparison is with the beginning of the messages, and the whole text is printed on
    // failure, so the part that a row leaves out can be seen as well.
    EXPECT_EQ(o.err.rfind(row.err, 0), 0u) << where << ": " << o.err;
  }
}

// The times themselves are checked against another almanac by almanac_reference_test; here,
// the lines and fields the tool writes, and what it says of wrong ones.
TEST(Tool, GivesTheSunAndTheMoon) {
  // The country file is a fixture, so the places worked out for calls do not depend on which file
  // is installed.
  const std::string kCountries = std::string(ORVALGRID_COUNTRY_FIXTURES) + "/cty.csv";
  // Expected times can be checked against each other. The grey line starts at the later sunset
  // (14:33 and 14:41 give 14:41) or ends at the earlier sunrise (06:48 and 07:18 give 06:48). The
  // moon window lies inside the later moonrise and the earlier moonset: 10:38 and 10:14, 23:36 and
  // 23:01 give 10:40-23:00. A batch row keeps its number of tabs when its fields are empty, and
  // leaves out the units and labels that argument form writes.
  const struct {
    std::vector<std::string> args;
    std::string in;
    int status;
    std::string out;
    std::string err;
  } rows[] = {
      {{"--sun", "--date", "2026-12-17", "JO92LA", "kn23sw"},
       "",
       0,
       "Sunrise 1:   06:48 UTC\nSunset 1:    14:33 UTC\nSunrise 2:   05:47 UTC\n"
       "Sunset 2:    14:41 UTC\nGrey line:   14:41-15:14\n",
       ""},
      // 89.5 N and 89.5 S at the June solstice: no grey line anywhere.
      {{"--sun", "--date=2026-06-21", "JR00", "AA00"},
       "",
       0,
       "Sunrise 1:   up all day\nSunset 1:    up all day\nSunrise 2:   down all day\n"
       "Sunset 2:    down all day\nGrey line:\n",
       ""},
      {{"--moon", "--time", "2026-12-17T16:40Z", "JO92LA", "KN23SW"},
       "",
       0,
       "Moon 1:      azimuth 174.1*, elevation 40.5*\nMoon 2:      azimuth 183.3*, elevation "
       "48.8*\nMoonrise 1:  10:38 UTC\nMoonset 1:   23:36 UTC\nMoonrise 2:  10:14 UTC\n"
       "Moonset 2:   23:01 UTC\nMoon window: 10:40-23:00\n",
       ""},
      // A bad line keeps its locators, its fields empty; a day without a moonset says none.
      {{"--sun", "--date", "2026-06-21"},
       "JP90 RE78\nKP20\njo92 zz\n",
       1,
       "JP90\tRE78\t01:14\t20:18\t19:47\t04:57\t\nKP20\t\t\t\t\t\t\nJO92\tZZ\t\t\t\t\t\n",
       "line 2: expected two locators, found 1\n"
       "line 3: 'ZZ' is not a locator: field letters run A-R\n"},
      {{"--moon", "--time", "2027-02-08T06:00Z", "-"},
       "JO92LA FN31PR\n",
       0,
       "JO92LA\tFN31PR\t94.0\t-7.5\t355.4\t-56.3\t06:44\t17:58\t12:44\tnone\t12:45-17:57\n",
       ""},
      {{"--sun", "JO92LA", "KN2"},
       "",
       1,
       "",
       "orvalgrid-qrb: 'KN2' is not a locator: a locator has 2, 4, 6, 8, 10 or 12 characters\n"},
      {{"--sun", "--date", "17.12.2026", "JO92", "KN23"},
       "",
       2,
       "",
       "orvalgrid-qrb: --date takes a UTC date, 2026-12-17, not '17.12.2026'\n"},
      {{"--moon", "--date", "2026-12-17", "JO92", "KN23"},
       "",
       2,
       "",
       "orvalgrid-qrb: --date goes with --sun\n"},
      {{"--sun", "--moon", "JO92", "KN23"},
       "",
       2,
       "",
       "orvalgrid-qrb: --sun and --moon exclude each other\n"},
      {{"--sun", "JO92"},
       "",
       2,
       "",
       "orvalgrid-qrb: expected two locators (with --call a locator and a call), or none to read "
       "standard input\n"},
      // A call in place of the second locator: its country's place, said to be that.
      {{"--sun", "--call", "--country-file", kCountries, "--date", "2026-12-17", "JO92LA",
        "dl1abc"},
       "",
       0,
       "Sunrise 1:   06:48 UTC\nSunset 1:    14:33 UTC\nSunrise 2:   07:18 UTC\n"
       "Sunset 2:    15:14 UTC\nGrey line:   06:39-06:48\n"
       "Place 2:     the country's place (Fed. Rep. of Germany), not the station's\n",
       ""},
      {{"--moon", "--time", "2026-12-17T16:40Z", "--call", "--country-file", kCountries},
       "JO92LA DL1ABC\nJO92 K1ABC/MM\n",
       1,
       "JO92LA\tDL1ABC\t174.1\t40.5\t162.1\t40.4\t10:38\t23:36\t11:15\tnone\t11:16-23:34\n"
       "JO92\tK1ABC/MM\t\t\t\t\t\t\t\t\t\n",
       "line 2: no country for 'K1ABC/MM': maritime mobile\n"},
      {{"--sun", "--country-file", kCountries, "JO92", "KN23"},
       "",
       2,
       "",
       "orvalgrid-qrb: --country-file goes with --sun and --moon only with --call\n"},
  };
  for (const auto& row : rows) {
    // Rows with locators among their arguments pass empty input; the batch rows have theirs in the
    // second column.
    const Outcome o = RunTool(row.args, row.in);
    const std::string where = row.args[0] + " " + row.args[1];
    EXPECT_EQ(o.status, row.status) << where;
    EXPECT_EQ(o.out, row.out) << where;
    EXPECT_EQ(o.err.rfind(row.err, 0), 0u) << where << ": " << o.err;
  }
}

// The maps' pictures themselves are checked by map_svg_test; here, what the tool writes where.
TEST(Tool, DrawsMaps) {
  // The time is fixed because the night side is drawn for it: without a fixed moment, the line
  // about the grey line could not be compared.
  const Outcome pair = RunTool({"--map", "--time", "2026-12-17T16:40Z", "jo92la", "KN23SW"}, "");
  EXPECT_EQ(pair.status, 0);
  EXPECT_EQ(pair.err, "");
  EXPECT_EQ(pair.out.rfind("<?xml", 0), 0u);
  EXPECT_NE(pair.out.find(">Great-circle map from JO92LA to KN23SW</title>"), std::string::npos);
  EXPECT_NE(pair.out.find("JO92LA to KN23SW: QRB 1022.592 km, bearing 148.9*"), std::string::npos);
  EXPECT_NE(pair.out.find("Grey line: night at 2026-12-17 16:40 UTC"), std::string::npos);
  // Together with the check of its first characters this shows that the document was written
  // through to its closing tag.
  EXPECT_TRUE(pair.out.ends_with("</svg>\n"));

  // Three records for the three ways a contact can go: with both positions, with a locator of a
  // wrong length, and with no position at all. The summary counts one of each.
  const std::string log =
      "<MY_GRIDSQUARE:6>JO92LA<GRIDSQUARE:4>FN31<EOR>\n<GRIDSQUARE:3>FN3<EOR>\n<CALL:1>X<EOR>\n";
  const Outcome logMap = RunTool({"--map", "--adif", "--units", "mi"}, log);
  // A record that cannot be read makes the status 1, but the map of the others is still written.
  EXPECT_EQ(logMap.status, 1);
  EXPECT_NE(logMap.out.find("JO92LA: 1 contact"), std::string::npos);
  EXPECT_NE(logMap.out.find(">3000 mi<"), std::string::npos);
  // The first record has 46 bytes (17 + 6 for its own square, 14 + 4 for the other, 5 for the end
  // mark) and a line end follows, so 47 bytes stand before the second record's tag. The position
  // lets a user find the record in a log without line ends.
  EXPECT_EQ(logMap.err,
            "record 2 (byte 47): GRIDSQUARE: 'FN3' is not a locator: a locator has 2, 4, 6, 8, "
            "10 or 12 characters\n"
            "orvalgrid-qrb: 3 records read: 1 drawn, 1 without positions, 1 not readable\n");

  const Outcome noStation = RunTool({"--map", "--adif"}, "<GRIDSQUARE:4>FN31<EOR>");
  EXPECT_EQ(noStation.status, 1);
  // A map needs a centre. Without an own station nothing is drawn, and the output stays empty
  // instead of holding half a picture.
  EXPECT_EQ(noStation.out, "");
  EXPECT_EQ(noStation.err,
            "orvalgrid-qrb: the log gives no own station (MY_GRIDSQUARE, MY_LAT and MY_LON): give "
            "--my-grid\n");
}

TEST(Tool, ConvertsInBatch) {
  // A coordinate may have a blank inside, as 52* 1' has, and the second line parts its two with a
  // comma; the other pairs are parted by a blank or a tab. The bad lines stand in the middle, so
  // the good last line shows that the batch goes on after them.
  const Outcome locators = RunTool({"--locator", "--length", "8"},
                                   "52.0208 18.95829\n"
                                   "52* 1' , 18* 57'\n"
                                   "33.85S\t151.2E\r\n"
                                   "91 0\n"
                                   "52\n"
                                   "\n"
                                   "-90 -180");
  EXPECT_EQ(locators.status, 1);
  // Three fields and two tabs on each line. The coordinates are echoed as they were typed,
  // hemisphere letters included, and the third field is empty if there is no locator to give.
  EXPECT_EQ(locators.out,
            // 0.0208 degrees into subsquare A is 4.99 steps of 15''; 18.95829 lies 0.041623
            // into L, 4.99 steps of 30''.
            "52.0208\t18.95829\tJO92LA44\n"
            "52* 1'\t18* 57'\tJO92LA44\n"
            // 331.2 is 0.033333 (4 steps of 30'') into O, 56.15 is 0.025 (6 of 15'') into D.
            "33.85S\t151.2E\tQF56OD46\n"
            "91\t0\t\n"
            "52\t\t\n"
            "\t\t\n"
            "-90\t-180\tAA00AA00\n");
  EXPECT_EQ(locators.err,
            "line 4: '91' is not a latitude: latitudes run -90 to 90\n"
            "line 5: expected a latitude and a longitude, found 1\n"
            "line 6: expected a latitude and a longitude, found 0\n");

  // Locators are echoed upper-cased, as in a pair's line.
  const Outcome positions =
      RunTool({"--position", "-"}, "JO92LA\njo\nJO92LA12AB\nXX\nJO92LA KN23SW\n");
  EXPECT_EQ(positions.status, 1);
  // Five fields: the locator, its true centre and the position the window uses. The last two are
  // filled for six characters and empty for two or ten. For a line with too many locators the
  // first is echoed and the rest of the line left empty.
  EXPECT_EQ(positions.out,
            "JO92LA\t52.020833\t18.958333\t52.020800\t18.958290\n"
            "JO\t55.000000\t10.000000\t\t\n"
            "JO92LA12AB\t52.008594\t18.925174\t\t\n"
            "XX\t\t\t\t\n"
            "JO92LA\t\t\t\t\n");
  // The messages are split at the first line end: the first must be this text exactly, and what
  // follows it must be the second message and nothing more.
  EXPECT_EQ(positions.err.substr(0, positions.err.find('\n')),
            "line 4: 'XX' is not a locator: field letters run A-R");
  EXPECT_EQ(positions.err.substr(positions.err.find('\n') + 1),
            "line 5: expected one locator, found 2\n");

  const Outcome longPath = RunTool({"--long-path"}, "JO92LA KN23SW\nJO92LA ZZ99ZZ\n");
  // The long way round adds two fields, so a line has ten, also when they are empty. The two ways
  // make up the full circle: 1022.592 + 39001.3 is about 40023.9 km, which is 360 x 111.1776, and
  // the bearings 148.9* and 328.9* lie 180 degrees apart.
  EXPECT_EQ(longPath.out,
            "JO92LA\tKN23SW\t52* 1'\t18* 57'\t43* 56'\t25* 32'\t1022.592 km\t148.9*\t39001.3 km\t"
            "328.9*\n"
            "JO92LA\tZZ99ZZ\t52* 1'\t18* 57'\t\t\t\t\t\t\n");
}

#if !defined(_WIN32)
// Feeds the tool bytes from a generator through a pipe, never stored, and returns its exit
// status, its output, its messages and its peak resident memory in KiB.
struct Streamed {
  // The exit code, or -1 if a signal ended the tool, which no expected status in the tables
  // equals.
  int status;
  std::string out;
  std::string err;
  // The highest of the readings taken while the input was sent, not one final figure.
  long peakKiB;
};

// The peak resident memory of a running process in KiB, from its own accounting while it runs:
// the ru_maxrss of a child counts its parent's peak too, whose memory vfork lends it until exec.
long PeakKiB(pid_t pid) {
  // The kernel keeps this file for a process as long as it has not been waited for, so the reading
  // must come before waitpid.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The six characters of the name are cut off; stol skips the blanks after them and stops at
    // the unit, so a line with 5120 kB gives 5120.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  // A process that has ended but not been waited for has no such line. Callers take the maximum of
  // their readings, so this zero cannot lower a peak seen before.
  return 0;  // it has ended
}

// The bytes are the block sent again and again; the peak is read after each.
Streamed StreamThroughTool(const std::vector<std::string>& args, std::uint64_t bytes,
                           const std::string& block, const std::string& before = "",
                           const std::string& after = "", bool keepOutput = true) {
  // The process number keeps two test programs running at once apart. Calls within one program use
  // the same name one after the other, which works because each removes the folder before it
  // returns.
  const std::string dir = "/tmp/orvalgrid-stream-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pipeFds[0], 0);
  // The child must not keep a copy of the writing end: the pipe ends for its reader only when the
  // last copy is closed, and the tool would wait for ever for its own.
  posix_spawn_file_actions_addclose(&files, pipeFds[1]);
  // Output goes to a file and not to a second pipe, so this process has nothing to read while it
  // writes and the two cannot block each other. Where the output would be as long as the input and
  // is not looked at, it goes to /dev/null instead.
  posix_spawn_file_actions_addopen(&files, 1, keepOutput ? (dir + "/out").c_str() : "/dev/null",
                                   O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&files, 2, (dir + "/err").c_str(), O_WRONLY | O_CREAT, 0600);
  // The tool is started without an emulator here, as the memory read would be the emulator's. Both
  // tests that come here skip themselves when one is set.
  std::vector<std::string> command = {ORVALGRID_QRB};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of the command, which must therefore stay unchanged until
  // the process has been started. The null pointer after them ends the list.
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The child gets this process's whole environment, unlike in RunTool, where the settings are
  // listed.
  EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  // With its own copy of the reading end still open, this process would block on a full pipe for
  // ever if the tool had ended early.
  close(pipeFds[0]);
  const auto send = [&](const std::string& text) {
    // True if the whole text was taken by one write. An empty text counts as sent, as zero bytes
    // are asked for and zero written, so the empty default for what comes before does not stop the
    // sending.
    return write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  };
  long peakKiB = 0;
  bool sending = send(before);
  // Whole blocks are sent, so the total is the next multiple of the block's size. With blocks of
  // exactly 1 MiB it equals the bytes asked for, on which the log test relies: its field declares
  // that very length.
  for (std::uint64_t sent = 0; sending && sent < bytes; sent += block.size()) {
    sending = send(block);
    peakKiB = std::max(peakKiB, PeakKiB(pid));
  }
  if (sending) send(after);
  // Closing the last writing end is what ends the tool's input. It has to come before waitpid, or
  // each process would wait for the other.
  close(pipeFds[1]);
  peakKiB = std::max(peakKiB, PeakKiB(pid));
  int raw = 0;
  waitpid(pid, &raw, 0);
  const auto read = [&](const char* name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Both files are read before the folder goes, and after the tool has ended, when nothing more is
  // written to them.
  Streamed result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out"), read("err"), peakKiB};
  std::filesystem::remove_all(dir);
  return result;
}

// The sanitizer's run is slower and its memory larger: less input, a higher bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// In KiB, as the readings are: 64 MiB, or 256 MiB under the sanitizer.
constexpr long kBoundKiB = kSanitized ? 256 * 1024 : 64 * 1024;

// However long the input runs without a line end, the tool's memory stays the same.
TEST(Tool, KeepsItsMemoryBoundedForAnyInput) {
  if (*ORVALGRID_EMULATOR != '\0') GTEST_SKIP() << "gigabytes through an emulator take too long";
  // Nothing here is computed: the bound is the line reader's and the log scanner's alone.
  if (std::string_view(ORVALGRID_EXTENDED) == "mpfr") {
    GTEST_SKIP() << "the same on either arithmetic: the x87 build holds it";
  }
  // 3072 MiB is 3221225472 bytes, more than a signed 32-bit number holds, so the value is widened
  // before it is shifted. A reader that kept the line would pass the bound long before the end.
  constexpr std::uint64_t kBytes = std::uint64_t{kSanitized ? 256 : 3072} << 20;
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{}, {"--long-path"}, {"--locator"}, {"--position"}}) {
    const std::string name = mode.empty() ? "pairs" : mode.front();
    const Streamed s = StreamThroughTool(mode, kBytes, std::string(1 << 20, 'A'));
    EXPECT_EQ(s.status, 1) << name;
    // Gigabytes without a line end are still one line, so there is one message, numbered 1.
    EXPECT_EQ(s.err, "line 1: longer than 4096 bytes\n") << name;
    // The modes have different numbers of fields, so the shape is checked and not the count: the
    // first character that is not a tab must be the last one, the line end.
    EXPECT_EQ(s.out.find_first_not_of('\t'), s.out.size() - 1) << name;
    EXPECT_LT(s.peakKiB, kBoundKiB) << name << ": " << kBytes << " bytes without a line end";
    std::printf("%s: %llu bytes without a line end, peak resident memory %ld KiB\n", name.c_str(),
                static_cast<unsigned long long>(kBytes), s.peakKiB);
  }
  // A log's field that declares and holds gigabytes is passed through, never held.
  const Streamed log =
      StreamThroughTool({"--adif"}, kBytes, std::string(1 << 20, 'x'),
                        "<CALL:4>W1AW <COMMENT:" + std::to_string(kBytes) + ">",
                        " <GRIDSQUARE:6>KN23SW <MY_GRIDSQUARE:6>JO92LA <EOR>\n", false);
  EXPECT_EQ(log.status, 0);
  // The locators come after the huge field, so a written DISTANCE shows that the scanner passed
  // over exactly the declared number of bytes and read the rest of the record. The log's output
  // was not kept, as it is as large as the log.
  EXPECT_EQ(log.err,
            "orvalgrid-qrb: 1 record read: 1 DISTANCE written, 0 kept, 0 without positions, 0 "
            "not readable\n");
  EXPECT_LT(log.peakKiB, kBoundKiB) << kBytes << " bytes in one field of a log";
  std::printf("--adif: a field of %llu bytes, peak resident memory %ld KiB\n",
              static_cast<unsigned long long>(kBytes), log.peakKiB);
}

// About a mebibyte of lines, each from a random generator: sent again and again, they feed a
// mode far more lines than its buffers hold.
template <class Line>
std::string LinesBlock(Line line) {
  // The seed is fixed, so the lines are the same in each run.
  std::mt19937_64 random(29);
  std::string block;
  while (block.size() < (1 << 20)) block += line(random);
  // Only whole lines are added, so the block ends with one and can be sent again without joining
  // two halves. It is at least 1 MiB and longer by less than a line.
  return block;
}

// Millions of lines or records through every streaming mode: the peak memory stays flat, and the
// log map's picture stays small however many contacts it draws.
TEST(Tool, KeepsItsMemoryFlatHoweverManyLines) {
  if (*ORVALGRID_EMULATOR != '\0') {
    GTEST_SKIP() << "millions of lines through an emulator take too long";
  }
  // AddressSanitizer keeps freed memory in quarantine, up to 256 MB: the peak says nothing there.
  if (kSanitized) GTEST_SKIP() << "the sanitizer's quarantine holds what the tool frees";
  // Ten million pairs; on the software arithmetic, a tenth of that takes as long.
  const bool software = std::string_view(ORVALGRID_EXTENDED) == "mpfr";
  // 150 MiB is 157286400 bytes; a pair has 14 with its line end, which makes some 11.2 million of
  // them.
  const std::uint64_t kBytes = std::uint64_t{software ? 16u : 150u} << 20;
  using orvalgrid::testing::RandomLocator;
  const auto pair = [](std::mt19937_64& r) {
    return RandomLocator(r) + " " + RandomLocator(r) + "\n";
  };
  const auto locator = [](std::mt19937_64& r) { return RandomLocator(r) + "\n"; };
  const auto coordinates = [](std::mt19937_64& r) {
    // The remainder is made an int before the subtraction, as the generator's numbers are unsigned
    // and would wrap below zero. Latitudes run from -89.5 to 89.5 and longitudes from -179.25 to
    // 179.25, so each line is valid and no message is due.
    return std::to_string(static_cast<int>(r() % 179) - 89) + ".5 " +
           std::to_string(static_cast<int>(r() % 359) - 179) + ".25\n";
  };
  const auto record = [](std::mt19937_64& r) {
    return "<CALL:5>DL1AB <GRIDSQUARE:6>" + RandomLocator(r) + " <MY_GRIDSQUARE:6>JO92LA <EOR>\n";
  };
  // Grid squares of four characters: at most 32400 a band, however many records.
  const auto bandRecord = [](std::mt19937_64& r) {
    // The third entry gives a frequency instead of a band, so the tool has to find the band from
    // it for the summary to say that no record is without one.
    static const char* const kBands[] = {"<BAND:2>2m", "<BAND:2>6m", "<FREQ:7>432.200"};
    return "<CALL:5>DL1AB <GRIDSQUARE:6>" + RandomLocator(r) + std::string(kBands[r() % 3]) +
           "<QSL_RCVD:1>Y<MY_GRIDSQUARE:6>JO92LA <EOR>\n";
  };
  const auto qso = [](std::mt19937_64& r) {
    // Each record claims one point, which the rule does not give for distant squares, so the two
    // contest modes below are expected to end with status 1.
    return "950318;1600;DL1AB;2;599;001;599;006;B;" + RandomLocator(r) + ";1;;;;\n";
  };
  const auto call = [](std::mt19937_64& r) {
    static const char* const kPrefixes[] = {"DL", "K", "UA9", "EA8/DL", "VU", "KH6"};
    // The prefix, a digit and a suffix make calls such as DL5ABC or EA8/DL5ABC. Each must have a
    // country in the fixture, as this mode's messages are expected to be empty.
    return std::string(kPrefixes[r() % std::size(kPrefixes)]) + std::to_string(r() % 10) + "ABC\n";
  };
  const std::string countries = std::string(ORVALGRID_COUNTRY_FIXTURES) + "/cty.csv";
  // Sent once ahead of the blocks: the tool takes a contest log only with this first line, the
  // log's own locator is needed to score, and the records follow the last of these headings.
  const std::string contestHeader = "[REG1TEST;1]\r\nPWWLo=JO65FR\r\n[QSORecords;1]\r\n";
  const struct {
    std::vector<std::string> args;
    std::string block;
    // Only the part of a summary after its changing counts is compared, as the number of records
    // depends on the block's size. A null pointer stands for a mode without a summary, whose
    // messages must be empty.
    const char* summaryPart;  // of a log's summary, else none
    std::string before = {};
    int status = 0;
  } modes[] = {
      {{}, LinesBlock(pair), nullptr},
      {{"--long-path"}, LinesBlock(pair), nullptr},
      {{"--position"}, LinesBlock(locator), nullptr},
      {{"--locator"}, LinesBlock(coordinates), nullptr},
      {{"--adif"}, LinesBlock(record), " 0 kept, 0 without positions, 0 not readable\n"},
      {{"--adif"},
       LinesBlock([](std::mt19937_64&) { return "<EOR>"; }),
       " without positions, 0 not readable\n"},
      {{"--map", "--adif"}, LinesBlock(record), " 0 without positions, 0 not readable\n"},
      {{"--call", "--my-grid", "JO92LA", "--country-file", countries}, LinesBlock(call), nullptr},
      {{"--adif", "--countries", "--country-file", countries},
       LinesBlock(record),
       "; countries added to "},
      {{"--grids"}, LinesBlock(bandRecord), " 0 without a band, 0 not readable; made from JO92 ("},
      {{"--grids", "--list"},
       LinesBlock(bandRecord),
       " 0 without a band, 0 not readable; made from JO92 ("},
      {{"--edi"},
       LinesBlock(qso),
       " without points; CQSOP claimed nothing, rule ",
       contestHeader,
       1},
      {{"--edi", "--check"},
       LinesBlock(qso),
       " without points; CQSOP claimed nothing, rule ",
       contestHeader,
       1},
  };
  for (const auto& mode : modes) {
    // The arguments may be empty, for pairs, so that is asked before the first one is read. The
    // map is the one mode whose output is kept and measured.
    const bool map = !mode.args.empty() && mode.args.front() == "--map";
    const Streamed s = StreamThroughTool(mode.args, kBytes, mode.block, mode.before, "", map);
    std::string name = mode.args.empty() ? "pairs" : "";
    for (const std::string& arg : mode.args) name += (name.empty() ? "" : " ") + arg;
    EXPECT_EQ(s.status, mode.status) << name;
    if (mode.summaryPart) {
      EXPECT_NE(s.err.find(mode.summaryPart), std::string::npos) << name << ": " << s.err;
    } else {
      EXPECT_EQ(s.err, "") << name;
    }
    EXPECT_LT(s.peakKiB, kBoundKiB) << name << ": " << kBytes << " bytes of lines";
    if (map) {
      // More than a hundred megabytes of records go in and under 2 MiB must come out, which rules
      // out a mark for each contact.
      EXPECT_LT(s.out.size(), std::size_t{2} << 20) << "the SVG of a long log";
    }
    std::printf("%s: %llu bytes of lines, peak resident memory %ld KiB\n", name.c_str(),
                static_cast<unsigned long long>(kBytes), s.peakKiB);
  }
}
#endif

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode leaves carriage returns as they are, so files are compared byte for byte on
  // Windows too. A file that cannot be opened gives an empty text and no error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Fixture(const std::string& name) {
  // The name is joined on as it is, so a caller may also lead out of the folder, as the one for
  // the manual's sample log does.
  return std::string(ORVALGRID_ADIF_FIXTURES) + "/" + name;
}

// Callsigns: one call's lines, a batch whose fields are the same texts, a call without a country
// and a file that cannot be read; the file from the option or the environment.
TEST(Tool, LooksUpCallsigns) {
  const std::string csv = std::string(ORVALGRID_COUNTRY_FIXTURES) + "/cty.csv";
  const Outcome one = RunTool(
      {"--call", "--country-file", csv, "--my-grid", "jo62qm", "--long-path", "ua0yab"}, "");
  // The place is said to be the zone's and not the station's, and the last line repeats this for
  // the path, since a call alone does not tell where its station is. The two distances again add
  // up to the circle: 5230.28 + 34793.61 = 40023.89 km.
  EXPECT_EQ(one.out,
            "Call:        UA0YAB\n"
            "Country:     Asiatic Russia\n"
            "DXCC:        15\n"
            "Continent:   OC\n"
            "CQ zone:     17\n"
            "ITU zone:    30\n"
            "Position:    51.72, 94.45 (its zone's place)\n"
            "Local time:  UTC+8\n"
            "QRB:         5230.28 km\n"
            "Bearing:     56.74*\n"
            "QRB LP:      34793.61 km\n"
            "Bearing LP:  236.7*\n"
            "Path:        from the true centre of JO62QM to its zone's place, not the station's\n");
  EXPECT_EQ(one.status, 0);
  const Outcome batch =
      RunTool({"--call", "--my-grid", "JO62QM", "--long-path", "--country-file", csv},
              "ua0yab\nK1ABC/MM\n\nEA8/DL1ABC/P\n");
  // Thirteen fields and twelve tabs, as many for a call without a country and for the empty line.
  // In argument form the local time reads UTC+8, here +8.
  EXPECT_EQ(batch.out,
            "UA0YAB\tAsiatic Russia\t15\tOC\t17\t30\t51.72\t94.45\t+8\t5230.28 km\t56.74*\t"
            "34793.61 km\t236.7*\n"
            "K1ABC/MM\t\t\t\t\t\t\t\t\t\t\t\t\n"
            "\t\t\t\t\t\t\t\t\t\t\t\t\n"
            "EA8/DL1ABC/P\tCanary Islands\t29\tAF\t33\t36\t28.32\t-15.85\t0\t3606.862 km\t"
            "233.2*\t36417.03 km\t53.24*\n");
  EXPECT_EQ(
      batch.err,
      "line 2: no country for 'K1ABC/MM': maritime mobile\nline 3: expected one call, found 0\n");
  EXPECT_EQ(batch.status, 1);
  const Outcome dat = RunTool(
      {"--call", "--country-file", std::string(ORVALGRID_COUNTRY_FIXTURES) + "/cty.dat", "-"},
      "DL1ABC\n");
  // The DXCC field stays empty but keeps its place. Without an own locator there is no path, and
  // the line ends after the local time.
  EXPECT_EQ(dat.out, "DL1ABC\tFed. Rep. of Germany\t\tEU\t14\t28\t51.00\t10.00\t+1\n")
      << "cty.dat has no DXCC numbers";
  const Outcome missing = RunTool({"--call", "--country-file", "no such.csv", "DL1ABC"}, "");
  // Only the beginning is compared: the reason after it comes from the system and may be worded
  // differently.
  EXPECT_EQ(missing.err.rfind("orvalgrid-qrb: country file 'no such.csv': ", 0), 0u) << missing.err;
  EXPECT_EQ(missing.status, 1);
  // A station log stands in for a country file that is not one, and the message has to name the
  // line where reading failed.
  const Outcome damaged =
      RunTool({"--call", "--country-file", Fixture("positions.adi"), "K1A"}, "");
  EXPECT_NE(damaged.err.find(": line 1: expected an entity"), std::string::npos) << damaged.err;
  EXPECT_EQ(damaged.status, 1);
  const Outcome noGrid = RunTool({"--rotate", "--call", "DL1ABC"}, "");
  // A path to a call needs an own locator, and its absence is wrong usage: 2, found before any
  // country is looked up or any rotator asked.
  EXPECT_EQ(noGrid.status, 2);
  // A log's records given their countries' fields.
  const Outcome log = RunTool({"--adif", "--countries", "--country-file", csv},
                              "<CALL:6>ea8abc<EOR><CALL:8>K1ABC/MM<EOR>");
  // The new fields go in front of the end mark and the existing text is not touched. The record
  // without a country comes out byte for byte as it went in, and the status stays 0, as nothing in
  // the log was unreadable.
  EXPECT_EQ(log.out,
            "<CALL:6>ea8abc<DXCC:2>29<CQZ:2>33<ITUZ:2>36<CONT:2>AF<EOR><CALL:8>K1ABC/MM<EOR>");
  EXPECT_EQ(log.err,
            "orvalgrid-qrb: 2 records read: 0 DISTANCE written, 0 kept, 2 without positions, 0 not "
            "readable; countries added to 1, 1 call without a country\n");
  EXPECT_EQ(log.status, 0);
  EXPECT_EQ(RunTool({"--adif", "--country-file", csv}, "").status, 2)
      << "a file without --countries";
  // A log's map: the contacts without a locator at their country, each a ring.
  const Outcome map = RunTool({"--map", "--adif", "--countries", "--country-file", csv},
                              "<EOH><MY_GRIDSQUARE:6>JO62QM<CALL:5>K1ABC<GRIDSQUARE:4>FN42<EOR>"
                              "<CALL:6>EA8ABC<EOR><CALL:6>QQ1ABC<EOR>");
  // The first contact has a locator and is a dot, the second has only its country and is a ring;
  // the third has neither and is counted as without a position.
  EXPECT_NE(map.out.find("with 2 contacts, 1 placed by locator and 1 by country, drawn as 1 dot "
                         "and 1 ring, contacts at one spot sharing a dot or a ring."),
            std::string::npos);
  EXPECT_NE(map.out.find("class=\"ink-country-contact\""), std::string::npos);
  EXPECT_EQ(map.err,
            "orvalgrid-qrb: 3 records read: 2 drawn (1 by country), 1 without positions, 0 not "
            "readable\n");
}

// The country file found as the user keeps it: the environment's, a newer one in the user's
// data folder, else the one Debian ships, where the system keeps it.
TEST(Tool, FindsTheCountryFile) {
#ifdef _WIN32
  GTEST_SKIP() << "the environment is the test's own here; the system's country file is the one "
                  "installed beside the program";
#else
  // The paths are made absolute, so that they mean the same file wherever the tool looks from.
  const std::filesystem::path fixtures = std::filesystem::absolute(ORVALGRID_COUNTRY_FIXTURES);
  const auto country = [](const Outcome& o) {
    const std::size_t line = o.out.find("Country:");
    // The line with the country, without its line end, or the messages if there is none, so that a
    // failed comparison shows what the tool complained of.
    return line == std::string::npos ? o.err : o.out.substr(line, o.out.find('\n', line) - line);
  };
  // The fixtures give UA0Y the continent OC, which the system's file does not.
  const std::vector<std::string> none = {"LC_ALL=C", "HOME=/nonexistent", "XDG_DATA_HOME="};
  // A home folder that does not exist and an empty data folder keep the country files of whoever
  // runs the test out of the search.
  std::vector<std::string> environment = none;
  environment.push_back("ORVALGRID_COUNTRY_FILE=" + (fixtures / "cty.dat").string());
  EXPECT_EQ(country(RunTool({"--call", "UA0YAB"}, "", environment)), "Country:     Asiatic Russia");
  EXPECT_NE(RunTool({"--call", "UA0YAB"}, "", environment).out.find("Continent:   OC"),
            std::string::npos)
      << "the fixture's override";
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("orvalgrid-data-" + std::to_string(getpid()));
  std::filesystem::create_directories(data / "orvalgrid");
  // The file has to lie in a folder named after the program inside the data folder, under this
  // name. A copy is used, as the tool's search and not a given path must find it.
  std::filesystem::copy_file(fixtures / "cty.csv", data / "orvalgrid" / "cty.csv");
  const Outcome user = RunTool({"--call", "UA0YAB"}, "",
                               {"LC_ALL=C", "HOME=/nonexistent", "XDG_DATA_HOME=" + data.string()});
  // Removed before the check, so the folder is gone even if the check fails.
  std::filesystem::remove_all(data);
  EXPECT_NE(user.out.find("Continent:   OC"), std::string::npos) << user.out << user.err;
  // What remains depends on a package of the system, so the skip stands here, after the parts that
  // bring their own files.
  if (!std::filesystem::exists("/usr/share/hamradio-files/cty.csv")) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  const Outcome o = RunTool({"--call", "--my-grid", "JO62QM", "YO3ABC"}, "", none);
  // The comparison ends before the position, which is left to the installed file.
  EXPECT_EQ(o.out.substr(0, o.out.find("Position")),
            "Call:        YO3ABC\nCountry:     Romania\nDXCC:        275\nContinent:   EU\n"
            "CQ zone:     20\nITU zone:    28\n");
  EXPECT_EQ(o.status, 0) << o.err;
#endif
}

// A station log from a file or standard input, to standard output or a file in its place.
TEST(Tool, AnnotatesALog) {
  // The middle column is the stem of two fixtures: the expected log ends in .out.adi and the
  // expected messages in .err. The rows with --overwrite and without it can so have different
  // results for one log. The damaged log gives status 1 and is still written out in full as its
  // fixture has it.
  const struct {
    std::vector<std::string> args;
    const char* expected;
    int status;
  } rows[] = {
      {{"--adif", "--my-grid", "jo92la", Fixture("positions.adi")}, "positions", 0},
      {{"--adif", Fixture("damaged.adi")}, "damaged", 1},
      {{"--overwrite", "--adif", Fixture("existing_distance.adi")},
       "existing_distance.overwrite",
       0},
  };
  for (const auto& row : rows) {
    const Outcome o = RunTool(row.args, "");
    EXPECT_EQ(o.status, row.status) << row.expected;
    EXPECT_EQ(o.out, ReadAll(Fixture(std::string(row.expected) + ".out.adi"))) << row.expected;
    EXPECT_EQ(o.err, ReadAll(Fixture(std::string(row.expected) + ".err"))) << row.expected;
  }
  const Outcome piped = RunTool({"--adif", "-"}, ReadAll(Fixture("utf8_lengths.adi")));
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, ReadAll(Fixture("utf8_lengths.out.adi")));

  // The log read is the log written: replaced only once complete, nothing left beside it.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("orvalgrid-log-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path log = dir / "station log.adi";
  std::filesystem::copy_file(Fixture("header_and_case.adi"), log);
  // The same path is read and written. Opening the output first would empty the log before it was
  // read, so the comparison below shows that the tool reads to the end before it replaces
  // anything. The blank in the name goes through as part of one argument.
  const Outcome inPlace = RunTool({"--adif", "--output", log.string(), log.string()}, "");
  EXPECT_EQ(inPlace.status, 0);
  EXPECT_EQ(inPlace.out, "");
  EXPECT_EQ(inPlace.err, ReadAll(Fixture("header_and_case.err")));
  EXPECT_EQ(ReadAll(log), ReadAll(Fixture("header_and_case.out.adi")));
  // One entry in the folder means that the log is there and no temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  const Outcome missing = RunTool({"--adif", (dir / "none.adi").string()}, "");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("orvalgrid-qrb: cannot read ", 0), 0u) << missing.err;
  const Outcome nowhere =
      RunTool({"--adif", "--output", (dir / "no such folder" / "x.adi").string()}, "<EOR>");
  EXPECT_EQ(nowhere.status, 1);
  // The message speaks of writing beside the target, as the new file is first made in the target's
  // folder, which does not exist here. The system's reason after it is not compared.
  EXPECT_EQ(nowhere.err.rfind("orvalgrid-qrb: cannot write beside ", 0), 0u) << nowhere.err;
  std::filesystem::remove_all(dir);
}

// A log's grid squares as a grid hunter asks for them: per band, per square, of one band, with
// the confirmations chosen, and drawn; what cannot be read named, and a failure.
TEST(Tool, CountsALogsGridSquares) {
  // The first contact gives its band and an own square, the second a frequency instead of a band,
  // and the third goes by satellite and has a tab in its call. Two are confirmed, one through eQSL
  // and one through LoTW, so that the choice of confirmations changes the counts.
  const std::string log =
      "<EOH><CALL:6>DL1ABC<GRIDSQUARE:6>jo62qm<BAND:2>2m<QSO_DATE:8>20260102<MY_GRIDSQUARE:4>JO92"
      "<EOR>\n<CALL:5>G4XYZ<GRIDSQUARE:4>IO91<FREQ:5>50.31<EQSL_QSL_RCVD:1>Y<EOR>\n"
      "<CALL:6>W1\tSAT<GRIDSQUARE:4>FN42<PROP_MODE:3>SAT<LOTW_QSL_RCVD:1>Y<EOR>\n";
  const std::string summary =
      "orvalgrid-qrb: 3 records read: 3 counted, 0 without a square, 0 without a band, 0 not "
      "readable; made from JO92 (1), 2 without an own square\n";
  // An empty last column stands for the summary above. The eQSL confirmation does not count unless
  // it is asked for: 6m has 0 confirmed squares at first and 1 with eqsl, while SAT goes from 1 to
  // 0. The tab in the call is listed as a question mark, since it would start a new field. With
  // --length 6 the two contacts with four characters drop out, so 1 is counted and 2 are without a
  // square. A band without contacts still gets its line.
  const struct {
    std::vector<std::string> args;
    const char* out;
    std::string err = {};
  } rows[] = {
      {{"--grids"}, "6m\t1\t0\t100\n2m\t1\t0\t100\nSAT\t1\t1\t100\n"},
      {{"--adif", "--grids", "--confirmed-by", "eqsl", "-"},
       "6m\t1\t1\t100\n2m\t1\t0\t100\nSAT\t1\t0\t100\n"},
      {{"--grids", "--list"},
       "6m\tIO91\tG4XYZ\t\t\n2m\tJO62\tDL1ABC\t20260102\t\nSAT\tFN42\tW1?SAT\t\tconfirmed\n"},
      {{"--grids", "--list", "--length", "6"},
       "2m\tJO62QM\tDL1ABC\t20260102\t\n",
       "orvalgrid-qrb: 3 records read: 1 counted, 2 without a square, 0 without a band, 0 not "
       "readable; 1 without an own square\n"},
      {{"--grids", "--band", "70CM"}, "70cm\t0\t0\t50\n"},
  };
  for (const auto& row : rows) {
    const Outcome o = RunTool(row.args, log);
    EXPECT_EQ(o.status, 0) << row.args.back();
    EXPECT_EQ(o.out, row.out) << row.args.back();
    EXPECT_EQ(o.err, row.err.empty() ? summary : row.err) << row.args.back();
  }
  // The manual's sample log gives what the manual shows.
  const Outcome sample =
      RunTool({"--grids", "--confirmed-by", "lotw", Fixture("../../docs/grids.adi")}, "");
  EXPECT_EQ(sample.status, 1);
  EXPECT_EQ(sample.out, "6m\t5\t3\t100\n2m\t4\t1\t100\n70cm\t1\t0\t50\nSAT\t1\t1\t100\n");
  // The line end at the front of the searched text makes sure that this note starts a line of its
  // own, after another message.
  EXPECT_NE(
      sample.err.find("\norvalgrid-qrb: own squares JO50 and JO62 lie 261.8955 km apart, more "
                      "than the award's circle of 200 km across\n"),
      std::string::npos)
      << sample.err;
  const Outcome damaged = RunTool({"--grids", Fixture("damaged.adi")}, "");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find(" not readable"), std::string::npos) << damaged.err;

  const Outcome map =
      RunTool({"--map", "--adif", "--grids", "--band", "2m", "--my-grid", "JO62QM"}, log);
  EXPECT_EQ(map.status, 0) << map.err;
  EXPECT_NE(map.out.find("JO62QM: 1 square worked on 2m, 0 confirmed"), std::string::npos);
  EXPECT_NE(map.out.find("class=\"ink-worked-square\""), std::string::npos);
  // The own locator given for the map's centre does not change the summary: it still counts the
  // own squares found in the log.
  EXPECT_EQ(map.err, summary);

  const std::string tryHelp = "Try 'orvalgrid-qrb --help'.\n";
  // The texts hold what differs between the rows; the program's name and the closing hint are
  // added in the loop. Given together with --grids, --adif is accepted once, as a row above shows,
  // and refused twice.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } wrong[] = {
      {{"--grids", "--length", "8"}, "--length takes 4 or 6 with --grids, not '8'"},
      {{"--grids", "--confirmed-by", "qrz"},
       "--confirmed-by takes lotw, card and eqsl, comma-separated, not 'qrz'"},
      {{"--grids", "--band", "7m"},
       "--band takes a band as ADIF names it (6m, 2m, 70cm, SAT, ...), not '7m'"},
      {{"--map", "--grids", "--list"}, "--list goes with --grids without --map"},
      {{"--adif", "--list"}, "--list goes with --grids without --map"},
      {{"--grids", "--adif", "--adif"}, "--adif is given twice"},
      {{"--grids", "--edi"}, "--grids and --edi exclude each other"},
      {{"--grids", "a.adi", "b.adi"}, "expected one log file, or none to read standard input"},
  };
  for (const auto& row : wrong) {
    const Outcome o = RunTool(row.args, "");
    EXPECT_EQ(o.status, 2) << row.err;
    EXPECT_EQ(o.err, "orvalgrid-qrb: " + row.err + "\n" + tryHelp);
  }
}

// A contest log checked and corrected as a contest manager does it: the standard's example
// agrees; a log with a rounded QSO and its totals is told so, line by line, and corrected in
// place; what is not a contest log is refused.
TEST(Tool, ChecksAndCorrectsAContestLog) {
  const std::string example =
      ReadAll(std::string(ORVALGRID_EDI_FIXTURES) + "/reg1test_example.edi");
  // A missing fixture reads as an empty text, and the replacements below need the texts they look
  // for: replacing at a position not found throws. The test stops here with a clearer failure.
  ASSERT_FALSE(example.empty());
  const std::string summary =
      "orvalgrid-qrb: 26 QSOs: 24 agree, 0 differ, 2 without points; CQSOP claimed 11579, rule "
      "11579\n";
  const Outcome agrees = RunTool({"--edi", "--check"}, example);
  EXPECT_EQ(agrees.status, 0);
  EXPECT_EQ(agrees.out, "");
  EXPECT_EQ(agrees.err, summary);

  std::string rounded = example;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"JO42LT;396", "JO42LT;397"}, {"CQSOP=11579", "CQSOP=11580"}}) {
    // One QSO and the total are each raised by one, so the claims agree with each other and both
    // differ from the rule. The replacements have the same length, which leaves the rest of the
    // log where it was.
    rounded.replace(rounded.find(from), from.size(), to);
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("orvalgrid-edi-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path log = dir / "march contest.edi";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the tool opens it.
  std::ofstream(log, std::ios::binary) << rounded;
  const Outcome differs = RunTool({"--edi", "--check", log.string()}, "");
  EXPECT_EQ(differs.status, 1);
  EXPECT_EQ(differs.out,
            "line 23: DL5BBF JO42LT: claimed 397, rule 396\n"
            "line 10: CQSOP: claimed 11580, rule 11579\n");
  EXPECT_EQ(differs.err,
            "orvalgrid-qrb: 26 QSOs: 23 agree, 1 differ, 2 without points; CQSOP claimed 11580, "
            "rule 11579\n");
  // Written again with its claims corrected: 1, as claims differed.
  const Outcome corrected = RunTool({"--edi", "--output", log.string(), log.string()}, "");
  EXPECT_EQ(corrected.status, 1);
  EXPECT_EQ(corrected.out, "");
  // Corrected, the log equals the standard's example byte for byte, so nothing but the two claims
  // was rewritten.
  EXPECT_EQ(ReadAll(log), example);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);

  const Outcome adif = RunTool({"--edi"}, "<CALL:5>DL1AB <EOR>\n");
  EXPECT_EQ(adif.status, 2);
  EXPECT_EQ(adif.out, "");
  EXPECT_EQ(adif.err,
            "orvalgrid-qrb: not a contest log: it begins with '<CALL:5>DL1AB <EOR>', not "
            "[REG1TEST;1]\n");
  // The folder has been removed above, so the file cannot exist. With --edi a log that cannot be
  // read gives 2 where --adif gives 1, because here 1 means that claims differ.
  EXPECT_EQ(RunTool({"--edi", "--check", (dir / "none.edi").string()}, "").status, 2);
}

// Contest logs as entrants send them, through the tool: the log's odd first line said once, and a
// remark far longer than any QSO record kept as it was while the rest is scored.
TEST(Tool, ReadsContestLogsAsEntrantsSendThem) {
  const std::string sent =
      ReadAll(std::string(ORVALGRID_EDI_FIXTURES) + "/as_sent/letter_i_for_one.edi");
  const std::string summary =
      "orvalgrid-qrb: 2 QSOs: 2 agree, 0 differ, 0 without points; CQSOP claimed 402, rule 402\n";
  const Outcome checked = RunTool({"--edi", "--check"}, sent);
  EXPECT_EQ(checked.status, 0);
  // The odd first line is mentioned but is no failure: the status stays 0, and the rewritten log
  // below keeps the line as the entrant sent it.
  EXPECT_EQ(checked.err,
            "orvalgrid-qrb: the log begins with [REGITEST;1]: read as [REG1TEST;1]\n" + summary);
  const Outcome written = RunTool({"--edi"}, sent);
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.out, sent);

  // Every shape written again by the tool checks with no claim differing: its totals are the
  // sums of its own lines.
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(ORVALGRID_EDI_FIXTURES) / "as_sent")) {
    const Outcome again =
        RunTool({"--edi", "--check"}, RunTool({"--edi", entry.path().string()}, "").out);
    EXPECT_EQ(again.out, "") << entry.path();
  }

  // 5000 bytes, and 3 MiB: one remark somewhat longer than the 4096 bytes at which a line of
  // locators is refused, and one far beyond it.
  for (const std::size_t length : {std::size_t{5000}, std::size_t{3} << 20}) {
    std::string remarked = sent;
    // The first line is put right, 12 characters for 12, so that the notice about it does not come
    // and the messages are the summary alone.
    remarked.replace(remarked.find("[REGITEST;1]"), 12, "[REG1TEST;1]");
    remarked.insert(remarked.find("Nice with"), std::string(length, 'r') + "\r\n");
    const Outcome remarks = RunTool({"--edi", "--check"}, remarked);
    EXPECT_EQ(remarks.status, 0) << length;
    EXPECT_EQ(remarks.err, summary) << length;
    const Outcome kept = RunTool({"--edi"}, remarked);
    EXPECT_EQ(kept.status, 0) << length;
    EXPECT_EQ(kept.out, remarked) << length;
  }
}

// The antenna turned through the real daemon that runs beside the test (with_rotctld.sh): so
// also from the Windows tool under Wine and the ARM64 one under its emulator.
TEST(Tool, TurnsTheAntennaThroughTheDaemon) {
  // The wrapper script puts the daemon's address into this variable. Without it the test fails and
  // is not skipped, so that a wrong setup is noticed.
  const char* where = std::getenv("ORVALGRID_TEST_ROTATOR");
  ASSERT_NE(where, nullptr) << "no rotator daemon: run the test through with_rotctld.sh";
  const Outcome o = RunTool({"--rotate", "--rotator", where, "JO92LA", "KP02AA"}, "");
  EXPECT_EQ(o.status, 0) << o.err;
  // The daemon has to stand at 0 degrees when the test begins, as the turn is expected to start
  // there: another turn through the same daemon before this one would change the second line. The
  // bearing 2.923* is shown to one decimal for the rotator, 2.9*.
  EXPECT_TRUE(o.out.ends_with("Bearing:     2.923*\nRotator: 0.0* -> 2.9*\nRotator: at 2.9*\n"))
      << o.out;
  EXPECT_EQ(o.err, "");
}

// Wrong usage is one line that says what is wrong, and where the usage is.
TEST(Tool, UsageAndVersion) {
  const std::string tryHelp = "Try 'orvalgrid-qrb --help'.\n";
  // The output is compared by its beginning, as the full help text would have to be repeated here,
  // but the message is compared whole, with its closing hint.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* outStart;
    std::string err;
  } rows[] = {
      {{"--help"}, 0, "Usage: orvalgrid-qrb", ""},
      {{"--version"}, 0, "orvalgrid-qrb " ORVALGRID_VERSION "\n", ""},
      {{"--frobnicate"}, 2, "", "orvalgrid-qrb: unknown option '--frobnicate'\n" + tryHelp},
      {{"JO92LA"},
       2,
       "",
       "orvalgrid-qrb: expected two locators, or none to read standard input\n" + tryHelp},
      {{"JO92LA", "KN23SW", "IO91WM"},
       2,
       "",
       "orvalgrid-qrb: expected two locators, or none to read standard input\n" + tryHelp},
      // An option that would do nothing, or be taken twice, is said, not chosen silently.
      {{"--help", "extra"}, 2, "", "orvalgrid-qrb: --help goes alone\n" + tryHelp},
      {{"--version", "--bogus"}, 2, "", "orvalgrid-qrb: --version goes alone\n" + tryHelp},
      {{"--adif", "--output", "a", "--output", "b"},
       2,
       "",
       "orvalgrid-qrb: --output is given twice\n" + tryHelp},
      {{"--adif", "--adif"}, 2, "", "orvalgrid-qrb: --adif is given twice\n" + tryHelp},
      {{"--edi", "--check", "--output", "other.txt", "contest.edi"},
       2,
       "",
       "orvalgrid-qrb: --output goes with --edi without --check, which writes no log\n" + tryHelp},
      {{"--rotate", "--rotator", "garbage:xx", "JO92LA", "KN23SW"},
       2,
       "",
       "orvalgrid-qrb: rotator address 'garbage:xx': the port is a number, 1-65535\n" + tryHelp},
  };
  for (const auto& row : rows) {
    const Outcome o = RunTool(row.args, "");
    EXPECT_EQ(o.status, row.status) << row.args[0];
    EXPECT_EQ(o.out.rfind(row.outStart, 0), 0u) << o.out;
    EXPECT_EQ(o.err, row.err) << row.args[0];
  }
  // The row with --check names this file as its output. The refusal must come before anything is
  // opened, or an empty file would be left in the working folder.
  EXPECT_FALSE(std::filesystem::exists("other.txt"));
}

#ifndef _WIN32
// A folder of the test's own, gone at the end.
struct Folder {
  Folder()
      : path(std::filesystem::temp_directory_path() /
             ("orvalgrid-output-" + std::to_string(getpid()))) {
    // A folder of the same name may remain from an earlier process with this number, so it is
    // cleared first. Within one process the name does not change: two of these must not exist at
    // the same time, as the second would empty the first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Every mode's output that cannot be written is said with the reason of the write that failed,
// and is a failure: standard output on a full disk, and closed.
TEST(Tool, SaysWhenItsOutputCannotBeWritten) {
  const std::string log = ORVALGRID_ADIF_FIXTURES "/positions.adi";
  const std::string grids = ORVALGRID_ADIF_FIXTURES "/../../docs/grids.adi";  // bands and squares
  // A contest log with a claim that differs from the rule's: --check writes its line.
  const Folder folder;
  const std::string contest = (folder.path / "contest.edi").string();
  // The contact claims 1 point for a square several hundred kilometres away, so a checked log has
  // a line to write and a corrected one a change to make. The temporary stream closes with the
  // statement.
  std::ofstream(contest, std::ios::binary)
      << "[REG1TEST;1]\r\nPWWLo=JO65FR\r\n[QSORecords;1]\r\n"
         "950318;1600;DL1AB;2;599;001;599;006;B;JO62QM;1;;;;\r\n";
  // The arguments are one text here, as the shell splits them, which is why the paths in it are
  // quoted. The two contest rows expect 2, since 1 stands for differing claims in that mode.
  const struct {
    std::string args;
    std::string input;
    int status;
  } rows[] = {
      {"JO92LA KN23SW", "", 1},
      {"", "JO92LA KN23SW\nZZ99ZZ KN23SW\n", 1},
      {"--position JO92", "", 1},
      {"--locator 52 18", "", 1},
      {"--help", "", 1},
      {"--version", "", 1},
      {"--adif --my-grid JO92LA '" + log + "'", "", 1},
      {"--map JO92LA KN23SW", "", 1},
      {"--grids '" + grids + "'", "", 1},
      {"--grids --list '" + grids + "'", "", 1},
      {"--map --adif --grids '" + grids + "'", "", 1},
      {"--sun JO92LA KN23SW", "", 1},
      {"--moon", "JO92LA KN23SW\n", 1},
      {"--edi '" + contest + "'", "", 2},
      {"--edi --check '" + contest + "'", "", 2},
  };
  const std::string tool =
      std::string(*ORVALGRID_EMULATOR ? ORVALGRID_EMULATOR " " : "") + "'" ORVALGRID_QRB "'";
  for (const auto& row : rows) {
    // Writing to /dev/full fails as a full disk does, and the second form starts the tool with its
    // standard output closed. Each gives a different reason, and the message must carry the right
    // one.
    for (const auto& [redirection, reason] :
         {std::pair<const char*, const char*>{"> /dev/full", "No space left on device"},
          {">&-", "Bad file descriptor"}}) {
      // The shell is there for the redirection; exec then puts the tool in its place, so the
      // status is the tool's own. LC_ALL=C keeps the system's reasons in the wording expected
      // above.
      const Outcome o = orvalgrid::testing::RunProgram(
          {"/bin/sh", "-c", "exec " + tool + " " + row.args + " " + redirection}, row.input,
          {"LC_ALL=C"});
      EXPECT_EQ(o.status, row.status) << row.args << " " << redirection;
      // The message is looked for anywhere in the text, as a row may also have others, such as the
      // one about ZZ99ZZ.
      EXPECT_NE(
          o.err.find(std::string("orvalgrid-qrb: cannot write standard output: ") + reason + "\n"),
          std::string::npos)
          << row.args << " " << redirection << ": " << o.err;
    }
  }
}

// Whatever stands where --output names: a regular file replaced whole, keeping its mode; a link
// kept, the file it points to replaced; a file with another name keeping both; a read-only file,
// and the log a map is drawn from, left as they are; a FIFO written to for its reader.
TEST(Tool, WritesEveryKindOfFileItIsGiven) {
  const Folder folder;
  const std::filesystem::path& dir = folder.path;
  const std::string source = ORVALGRID_ADIF_FIXTURES "/positions.adi";
  const std::string original = ReadAll(source);
  const std::string annotated = RunTool({"--adif", "--my-grid", "JO92LA", source}, "").out;
  // The expected log comes from standard output. It has to differ from the source, or the checks
  // below could not tell a written file from an untouched copy.
  ASSERT_NE(annotated, original);
  const auto annotate = [&](const std::filesystem::path& output,
                            const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--adif", "--my-grid", "JO92LA", "--output", output.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(source);
    return RunTool(args, "");
  };
  namespace fs = std::filesystem;

  const fs::path regular = dir / "regular.adi";
  std::ofstream(regular) << "old";
  // Mode 0640 is set on the old file so that the new one has a particular mode to take over, with
  // no access for others.
  fs::permissions(regular, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(annotate(regular).status, 0);
  EXPECT_EQ(ReadAll(regular), annotated);
  EXPECT_EQ(fs::status(regular).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Another user's file, replaced by root (who may give a file to anyone), stays that user's.
  if (geteuid() == 0) {
    // Root alone can give a file away, hence the condition around this. The two numbers need not
    // belong to any account.
    ASSERT_EQ(chown(regular.c_str(), 1234, 2345), 0);
    EXPECT_EQ(annotate(regular).status, 0);
    struct stat owned {};
    ASSERT_EQ(stat(regular.c_str(), &owned), 0);
    EXPECT_EQ(owned.st_uid, 1234u);
    EXPECT_EQ(owned.st_gid, 2345u);
  }

  const fs::path linked = dir / "linked.adi", link = dir / "link.adi";
  std::ofstream(linked) << "old";
  // The link's target is relative and so is looked up from the link's folder, not from the tool's
  // working folder: the tool has to follow it the same way.
  fs::create_symlink("linked.adi", link);
  EXPECT_EQ(annotate(link).status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(linked), annotated);

  const fs::path first = dir / "first.adi", second = dir / "second.adi";
  std::ofstream(first) << "old";
  fs::create_hard_link(first, second);
  EXPECT_EQ(annotate(second).status, 0);
  EXPECT_EQ(ReadAll(first), annotated);
  // Written through one name, the text is read through the other, and both still count as names of
  // one file. Renaming a new file over the second name would have cut the two apart and left the
  // old text under the first.
  EXPECT_EQ(fs::hard_link_count(first), 2u);

  const fs::path readOnly = dir / "read-only.adi";
  std::ofstream(readOnly) << "old";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  const Outcome refused = annotate(readOnly);
  // If the test runs as root, the system itself would allow this write, so the refusal has to come
  // from the tool looking at the file's mode.
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "orvalgrid-qrb: " + readOnly.string() + " is read-only: left as it was\n");
  EXPECT_EQ(ReadAll(readOnly), "old");

  const fs::path log = dir / "station.adi";
  fs::copy_file(source, log);
  const Outcome map = RunTool(
      {"--map", "--adif", "--my-grid", "JO92LA", "--output", log.string(), log.string()}, "");
  // Status 2, as the command itself is wrong. A log rewritten over itself is allowed, since it is
  // still a log, but a map in its place would destroy the contacts.
  EXPECT_EQ(map.status, 2);
  EXPECT_EQ(map.err, "orvalgrid-qrb: --output " + log.string() + " is the log read (" +
                         log.string() + "): a map would replace it; nothing written\n");
  EXPECT_EQ(ReadAll(log), original);

  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO waits until the other end is opened too, so the reader needs a thread of its
  // own, started before the tool. It reads until the tool closes its end.
  std::thread reader([&] { received = ReadAll(fifo); });
  EXPECT_EQ(annotate(fifo).status, 0);
  // The received text belongs to the reader until it has ended, so it is compared only after this.
  reader.join();
  EXPECT_EQ(received, annotated);
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A folder given as the log is named in its message.
  const Outcome folderRead = RunTool({"--adif", dir.string()}, "");
  EXPECT_EQ(folderRead.status, 1);
  EXPECT_EQ(folderRead.err, "orvalgrid-qrb: cannot read " + dir.string() + ": Is a directory\n");

  // Nothing is left beside the files written.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // The tool's temporary files have this text in their names. The check comes last, so that it
    // covers the writes and the refusals above alike.
    EXPECT_EQ(entry.path().string().find(".orvalgrid-"), std::string::npos) << entry.path();
  }
}

// A character device made in the test's own folder (where the test may make one: root, and no
// mount that forbids devices): written to as a device, never turned into a file.
TEST(Tool, WritesToADeviceAsADevice) {
  const Folder folder;
  const std::filesystem::path device = folder.path / "null";
  // On Linux the numbers 1 and 3 name the null device, so whatever is written to it vanishes. The
  // call fails without the needed rights, and the reason is then given with the skip.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
  }
  const Outcome o = RunTool({"--map", "--output", device.string(), "JO92LA", "KN23SW"}, "");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(std::filesystem::is_character_file(device));
}

// Ended by a signal while it writes, the tool leaves the target as it was and nothing beside it.
TEST(Tool, LeavesNoFileBehindWhenEndedBySignals) {
  const Folder folder;
  const std::filesystem::path target = folder.path / "log.adi";
  std::ofstream(target) << "the log as it was";
  // Each signal gets a new process but the same target, which must therefore come through each
  // round unchanged for the next.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeFds[0], 0);
    // As in the streaming helper, the child gives up the writing end. Here the parent holds it
    // open on purpose until the tool has ended.
    posix_spawn_file_actions_addclose(&files, pipeFds[1]);
    std::vector<std::string> command;
    if (*ORVALGRID_EMULATOR != '\0') command.push_back(ORVALGRID_EMULATOR);
    for (const std::string& arg : {std::string(ORVALGRID_QRB), std::string("--adif"),
                                   std::string("--output"), target.string()}) {
      command.push_back(arg);
    }
    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // This form searches the PATH, so an emulator given by its bare name is found as well.
    ASSERT_EQ(posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(pipeFds[0]);
    const std::string record = "<CALL:4>K1JT <GRIDSQUARE:4>FN20 <MY_GRIDSQUARE:6>JO92LA <EOR>\n";
    // One whole record is sent and the pipe stays open, so the tool has something to write and
    // then waits for more: the signal meets it in the middle of its work.
    ASSERT_EQ(write(pipeFds[1], record.data(), record.size()), static_cast<ssize_t>(record.size()));
    // Once the file beside the target is there, the tool is writing.
    const auto beside = [&] {
      for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        // The temporary file is named after its target with the program's name added. Its presence
        // is the sign that writing has begun, and after the signal its absence shows that the tool
        // cleaned up.
        if (entry.path().filename().string().starts_with("log.adi.orvalgrid-")) return true;
      }
      return false;
    };
    // Expected and not asserted, so that after a timeout the process is still ended and waited for
    // below instead of being left behind.
    EXPECT_TRUE(orvalgrid::testing::Await(beside, std::chrono::seconds(20)));
    kill(pid, signal);
    int raw = 0;
    waitpid(pid, &raw, 0);
    // The input is closed only now. Closed before the signal, it would let the tool finish
    // normally and replace the target.
    close(pipeFds[1]);
    // The tool has to end by the signal itself and not with an exit code, so that a shell or
    // script that started it can tell it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << signal;
    EXPECT_FALSE(beside()) << signal;
    EXPECT_EQ(ReadAll(target), "the log as it was");
  }
}
#endif

}  // namespace
