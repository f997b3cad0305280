// The tool listening to the digital-mode program, run as a user runs it: datagrams sent to it as
// the program sends them, its lines and its log read as they grow, Ctrl+C at the end. Also the
// Windows tool under Wine, and beside the real rotator daemon (with_rotctld.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "digimode/message.h"
#include "rotator/client.h"
#include "tests/await.h"
#include "tests/run_program.h"
#include "tests/udp_sender.h"

namespace orvalgrid {
namespace {

using namespace std::chrono_literals;
using namespace digimode;
using testing::RunningProgram;
using testing::RunProgram;

constexpr auto kPatience = 20s;

std::vector<std::string> Tool(std::vector<std::string> args) {
  std::vector<std::string> command;
  if (*ORVALGRID_EMULATOR != '\0') command.push_back(ORVALGRID_EMULATOR);
  command.push_back(ORVALGRID_QRB);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

// Sends a datagram to the address, as the program does.
void Send(const std::string& host, int port, const std::string& datagram) {
  testing::SendDatagram(host, port, datagram);
}

std::string Datagram(Body body) { return WriteMessage({2, "WSJT-X", std::move(body)}); }

Status Working(const std::string& dxCall, const std::string& deGrid, const std::string& dxGrid) {
  Status s;
  s.mode = "FT8";
  s.dxCall = dxCall;
  s.deCall = "DL1ABC";
  s.deGrid = deGrid;
  s.dxGrid = dxGrid;
  return s;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pair's batch line, as the tool writes it for a line of standard input.
std::string BatchLine(const std::string& pair, const std::vector<std::string>& options = {}) {
  return RunProgram(Tool(options), pair + "\n").out;
}

// The record as --adif annotates it, without the header.
std::string AnnotatedRecord(const std::string& adif) {
  const std::string annotated = RunProgram(Tool({"--adif"}), adif).out;
  return annotated.substr(annotated.find("<EOH>") + 6);
}

class Listener {
 public:
  explicit Listener(const std::vector<std::string>& args) : program_(Tool(args)) {
    EXPECT_TRUE(testing::Await([&] { return Has(program_.Err(), "listening on"); }, kPatience))
        << program_.Err();
  }
  // Waits until standard output has the lines.
  bool AwaitLines(std::size_t lines) {
    return testing::Await([&] { return Count(program_.Out(), "\n") >= lines; }, kPatience);
  }
  RunningProgram& Program() { return program_; }

 private:
  static bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
  }
  RunningProgram program_;
};

const char* kQsoAdif =
    "<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n<call:4>K1JT <gridsquare:4>FN20 "
    "<mode:3>FT8 <qso_date:8>20261218 <time_on:6>134500 <station_callsign:6>DL1ABC "
    "<my_gridsquare:6>JO62QM <EOR>\n";

// A folder of the test's own in the temporary folder, gone when the test ends however it ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(int port)
      : path_(std::filesystem::temp_directory_path() /
              ("orvalgrid-listen-" + std::to_string(port))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path operator/(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The QSO Logged of a QSO with the station, its grid given.
QsoLogged Logged(const std::string& dxCall, const std::string& dxGrid) {
  QsoLogged qso;
  qso.off = {2461393, 49575000};
  qso.on = qso.off;
  qso.dxCall = dxCall;
  qso.dxGrid = dxGrid;
  qso.mode = "FT8";
  qso.myGrid = "JO62QM";
  return qso;
}

TEST(Listen, ALineForEachNewPair) {
  const int port = testing::FreeUdpPort();
  Listener listener({"--listen", "127.0.0.1:" + std::to_string(port)});
  Send("127.0.0.1", port, Datagram(Working("K1JT", "JO62QM", "FN20")));
  ASSERT_TRUE(listener.AwaitLines(1));
  // The same pair again gives no line; the next one does, and a datagram not the program's is
  // said on standard error.
  Send("127.0.0.1", port, Datagram(Working("K1JT", "JO62QM", "FN20")));
  Send("127.0.0.1", port, "hello, world");
  Send("127.0.0.1", port, Datagram(Working("G4ABC", "JO62QM", "IO91WM")));
  ASSERT_TRUE(listener.AwaitLines(2));
  const testing::ProgramOutcome o = listener.Program().Stop();
  EXPECT_EQ(o.out, "K1JT\t" + BatchLine("JO62QM FN20") + "G4ABC\t" + BatchLine("JO62QM IO91WM"));
  EXPECT_NE(o.err.find("orvalgrid-qrb: a datagram refused: magic number 0x68656c6c is not the "
                       "program's (0xadbccbda)\n"),
            std::string::npos)
      << o.err;
}

// A DX call whose grid is not known yet is placed at its country, as --call places it, until its
// grid comes; a call without a country gives no line, and says so.
TEST(Listen, PlacesACallWithoutAGridAtItsCountry) {
  const int port = testing::FreeUdpPort();
  const std::string countries = std::string(ORVALGRID_COUNTRY_FIXTURES) + "/cty.csv";
  Listener listener({"--listen", "--country-file", countries, "127.0.0.1:" + std::to_string(port)});
  Send("127.0.0.1", port, Datagram(Working("DL1ABC", "JO62QM", "")));
  ASSERT_TRUE(listener.AwaitLines(1));
  Send("127.0.0.1", port, Datagram(Working("K1ABC/MM", "JO62QM", "")));
  Send("127.0.0.1", port, Datagram(Working("DL1ABC", "JO62QM", "JO31")));
  ASSERT_TRUE(listener.AwaitLines(2));
  const testing::ProgramOutcome o = listener.Program().Stop();
  const auto fields = [](const std::string& line) {
    std::vector<std::string> split(1);
    for (const char c : line.substr(0, line.find('\n'))) {
      if (c == '\t') {
        split.emplace_back();
      } else {
        split.back().push_back(c);
      }
    }
    return split;
  };
  const std::vector<std::string> placed = fields(o.out);
  const std::vector<std::string> call =
      fields(RunProgram(Tool({"--call", "--country-file", countries, "--my-grid", "JO62QM", "-"}),
                        "DL1ABC\n")
                 .out);
  ASSERT_EQ(placed.size(), 10u) << o.out;
  ASSERT_EQ(call.size(), 11u);
  // The call, the DE grid, no DX grid, the positions, then QRB and bearing as --call gives them.
  EXPECT_EQ(placed[0] + placed[1] + placed[2], "DL1ABCJO62QM");
  EXPECT_EQ(placed[7] + " " + placed[8], call[9] + " " + call[10]);
  EXPECT_EQ(placed[9], "country");
  const std::string first = o.out.substr(0, o.out.find('\n'));
  EXPECT_EQ(o.out.substr(first.size() + 1), "DL1ABC\t" + BatchLine("JO62QM JO31"));
  EXPECT_NE(o.err.find("orvalgrid-qrb: Status from WSJT-X: no country for 'K1ABC/MM': maritime "
                       "mobile\n"),
            std::string::npos)
      << o.err;
}

// The program logs a QSO as QSO Logged, then Logged ADIF: one record, with its DISTANCE. The same
// Logged ADIF again is not written twice; an older version's QSO Logged alone is written once
// the program's next message shows that no Logged ADIF follows. A second run appends to the log,
// without a second header.
TEST(Listen, EachQsoLoggedOnce) {
  const int port = testing::FreeUdpPort();
  const ScratchFolder scratch(port);
  const auto log = scratch / "station.adi";
  {
    Listener listener({"--listen", "127.0.0.1:" + std::to_string(port), "--log", log.string()});
    Send("127.0.0.1", port, Datagram(Logged("K1JT", "FN20")));
    Send("127.0.0.1", port, Datagram(LoggedAdif{kQsoAdif}));
    Send("127.0.0.1", port, Datagram(LoggedAdif{kQsoAdif}));
    Send("127.0.0.1", port, Datagram(Logged("G4ABC", "IO91WM")));
    Send("127.0.0.1", port, Datagram(Working("G4ABC", "JO62QM", "IO91WM")));
    ASSERT_TRUE(testing::Await([&] { return Count(ReadAll(log), "<EOR>") >= 2; }, kPatience));
    listener.Program().Stop();
  }
  const std::string written = ReadAll(log);
  EXPECT_EQ(written.rfind("Orvalgrid QSO log\n<ADIF_VER:5>3.1.4\n<PROGRAMID:13>orvalgrid-qrb\n"
                          "<EOH>\n" +
                              AnnotatedRecord(kQsoAdif),
                          0),
            0u)
      << written;
  EXPECT_EQ(Count(written, "<call:4>K1JT"), 1u) << written;
  EXPECT_EQ(Count(written, "<CALL:5>G4ABC"), 1u) << written;
  EXPECT_EQ(Count(written, "<DISTANCE:"), Count(written, "<EOR>")) << written;

  Listener again({"--listen", "127.0.0.1:" + std::to_string(port), "--log", log.string()});
  Send("127.0.0.1", port,
       Datagram(LoggedAdif{"<EOH>\n<CALL:6>DL2XYZ <GRIDSQUARE:4>JO31 <MY_GRIDSQUARE:6>JO62QM "
                           "<EOR>\n"}));
  ASSERT_TRUE(testing::Await([&] { return Count(ReadAll(log), "DL2XYZ") == 1; }, kPatience));
  again.Program().Stop();
  EXPECT_EQ(Count(ReadAll(log), "<EOH>"), 1u);
}

#ifndef _WIN32
// A QSO Logged still held at Ctrl+C (a second program's: the first one's messages do not release
// it) is written then, and the tool ends with 0. The pair's line shows that it has arrived.
TEST(Listen, CtrlCWritesTheQsoStillHeld) {
  const int port = testing::FreeUdpPort();
  const ScratchFolder scratch(port);
  const auto log = scratch / "station.adi";
  Listener listener({"--listen", "127.0.0.1:" + std::to_string(port), "--log", log.string()});
  Send("127.0.0.1", port, WriteMessage({2, "WSJT-X - second", Logged("W1AW", "FN31PR")}));
  Send("127.0.0.1", port, Datagram(Working("W1AW", "JO62QM", "FN31PR")));
  ASSERT_TRUE(listener.AwaitLines(1));
  const testing::ProgramOutcome o = listener.Program().Stop();
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "W1AW\t" + BatchLine("JO62QM FN31PR"));
  EXPECT_EQ(Count(ReadAll(log), "<CALL:4>W1AW"), 1u) << ReadAll(log);
}
#endif

// The other program of the family sends QSO Logged without a Logged ADIF unless told to: each
// QSO is in the log within a second or two all the same. Nothing that does not read goes into the
// log, and a log whose last record lost its <EOR> gets one before the next QSO; whatever ends the
// tool, what has arrived is written.
TEST(Listen, EveryQsoReachesTheLogAndNothingUnreadableGoesIn) {
  const int port = testing::FreeUdpPort();
  const ScratchFolder scratch(port);
  const auto log = scratch / "station.adi";
  std::ofstream(log, std::ios::binary) << "Cut short\n<EOH>\n<CALL:5>DL9XX <GRIDSQUARE:4>JO40\n";
  Listener listener({"--listen", "127.0.0.1:" + std::to_string(port), "--log", log.string()});
  const auto send = [&](const Body& body, const std::string& id = "JTDX") {
    Send("127.0.0.1", port, WriteMessage({2, id, body}));
  };
  const auto logHas = [&](const std::string& call) {
    return testing::Await([&] { return Count(ReadAll(log), call) == 1; }, kPatience);
  };

  QsoLogged qso;
  qso.off = {2461409, 81447000};
  qso.dxCall = "K1JT";
  qso.dxGrid = "FN20xm";
  qso.mode = "FT8";
  qso.myGrid = "JO62qm";
  send(qso);  // and nothing after it
  EXPECT_TRUE(logHas("<CALL:4>K1JT")) << listener.Program().Err();

  // Grids as typed, then in upper case: one line. Clear DX (no DX call, the old grid): none.
  send(Working("K1JT", "JO62qm", "FN20xm"));
  send(Working("K1JT", "JO62QM", "FN20XM"));
  send(Working("", "JO62QM", "FN20XM"));
  send(Working("G4ABC", "JO62QM", "ZZ99"));
  ASSERT_TRUE(listener.AwaitLines(2));

  // A Logged ADIF whose record has no <EOR>: its QSO Logged goes in instead; alone, nothing.
  qso.dxCall = "W1AW";
  qso.dxGrid = "FN31";
  send(qso);
  send(LoggedAdif{"<EOH>\n<call:4>W1AW <gridsquare:4>FN31"});
  send(LoggedAdif{"<EOH>\n<call:6>VE3ABC <gridsquare:4>FN03"}, "other");
  EXPECT_TRUE(logHas("<CALL:4>W1AW")) << listener.Program().Err();
  // A QSO logged just before the end.
  qso.dxCall = "VK2XYZ";
  qso.dxGrid = "QF56";
  send(qso);
#ifdef _WIN32
  ASSERT_TRUE(logHas("<CALL:6>VK2XYZ"));
  const testing::ProgramOutcome o = listener.Program().Stop();
#else
  const testing::ProgramOutcome o = listener.Program().Stop(SIGHUP);  // the terminal closed
  EXPECT_EQ(o.status, 0);
#endif
  EXPECT_EQ(o.out, "K1JT\t" + BatchLine("JO62QM FN20XM") + "G4ABC\t" + BatchLine("JO62QM ZZ99"));
  for (const char* message : {
           "orvalgrid-qrb: the log's last record had no <EOR>: one is added before the QSO\n",
           "orvalgrid-qrb: Status from JTDX: 'ZZ99' is not a locator: ",
           "orvalgrid-qrb: the Logged ADIF from JTDX: record 1 (byte 37): the input ends before "
           "<EOR>\n",
           "orvalgrid-qrb: the Logged ADIF from JTDX is not written: its QSO Logged is, in its "
           "place\n",
           "orvalgrid-qrb: the Logged ADIF from other is not written: it cannot be read\n",
       }) {
    EXPECT_EQ(Count(o.err, message), 1u) << message << "\n" << o.err;
  }
  EXPECT_EQ(o.err.find("line "), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("refused"), std::string::npos) << o.err;

  const std::string written = ReadAll(log);
  EXPECT_EQ(Count(written, "<CALL:4>W1AW"), 1u) << written;
  EXPECT_EQ(Count(written, "<CALL:6>VK2XYZ"), 1u) << written;
  EXPECT_EQ(Count(written, "VE3ABC"), 0u) << written;
  // The log reads whole: every record ends, each QSO with its DISTANCE.
  const testing::ProgramOutcome read = RunProgram(Tool({"--adif", log.string()}), "");
  EXPECT_EQ(read.err,
            "orvalgrid-qrb: 4 records read: 0 DISTANCE written, 3 kept, 1 without positions, 0 "
            "not readable\n")
      << written;
}

TEST(Listen, WrongUsageAndAPortInUse) {
  const int port = testing::FreeUdpPort();
  const std::string other = "127.0.0.1:" + std::to_string(testing::FreeUdpPort());
  const auto folder = std::filesystem::temp_directory_path().string();
  Listener first({"--listen", "127.0.0.1:" + std::to_string(port)});
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } rows[] = {
      {{"--listen", "127.0.0.1:99999"},
       2,
       "orvalgrid-qrb: listening address '127.0.0.1:99999': the port runs 1-65535\n"},
      {{"--log", "x.adi", "JO62QM", "FN20"}, 2, "orvalgrid-qrb: --log goes with --listen\n"},
      {{"--listen", "--rotator", "shack"}, 2, "orvalgrid-qrb: --rotator goes with --rotate\n"},
      {{"--listen", "a", "b"}, 2, "orvalgrid-qrb: --listen takes one address"},
      {{"--listen", "127.0.0.1:" + std::to_string(port)},
       1,
       "orvalgrid-qrb: cannot listen on 127.0.0.1:" + std::to_string(port) + ": "},
      // A log that cannot be written is said at the start, not at the first QSO.
      {{"--listen", other, "--log", "/nonexistent/x.adi"},
       1,
       "orvalgrid-qrb: cannot open the log /nonexistent/x.adi: No such file or directory\n"},
      {{"--listen", other, "--log", folder},
       1,
       "orvalgrid-qrb: cannot open the log " + folder + ": Is a directory\n"},
  };
  for (const auto& row : rows) {
    const testing::ProgramOutcome o = RunProgram(Tool(row.args), "");
    EXPECT_EQ(o.status, row.status) << o.err;
    EXPECT_EQ(o.err.rfind(row.err, 0), 0u) << o.err;
  }
}

#ifndef _WIN32
// Several companions beside a logger: each joins the group the program sends to.
TEST(Listen, TwoListenersOnOneGroupBothReceive) {
  const int port = testing::FreeUdpPort();
  const std::string group = "224.0.0.1:" + std::to_string(port);
  Listener one({"--listen", group, "--units", "mi"});
  Listener two({"--listen", group, "--long-path"});
  if (!testing::SendDatagram("224.0.0.1", port, Datagram(Working("VK2XYZ", "JO62QM", "QF56OD")))) {
    GTEST_SKIP() << "this emulator cannot send to a group through the loopback interface";
  }
  ASSERT_TRUE(one.AwaitLines(1));
  ASSERT_TRUE(two.AwaitLines(1));
  EXPECT_EQ(one.Program().Stop().out, "VK2XYZ\t" + BatchLine("JO62QM QF56OD", {"--units", "mi"}));
  EXPECT_EQ(two.Program().Stop().out, "VK2XYZ\t" + BatchLine("JO62QM QF56OD", {"--long-path"}));
}
#endif

// The antenna follows the DX station: turned through the real daemon beside the test.
TEST(Listen, TurnsTheAntennaToEachNewDxGrid) {
  const char* where = std::getenv("ORVALGRID_TEST_ROTATOR");
  ASSERT_NE(where, nullptr) << "no rotator daemon: run the test through with_rotctld.sh";
  const int port = testing::FreeUdpPort();
  Listener listener(
      {"--listen", "127.0.0.1:" + std::to_string(port), "--rotate", "--rotator", where});
  rotator::RotatorClient daemon(rotator::DaemonAddress(where));
  // Four-character grids, as the modes send them: the bearing between the true centres, 5.295*.
  Send("127.0.0.1", port, Datagram(Working("UA9ABC", "JO92", "KP02")));
  ASSERT_TRUE(listener.AwaitLines(1));
  EXPECT_TRUE(
      testing::Await([&] { return rotator::Arrived(daemon.ReadPosition(), 53); }, kPatience))
      << listener.Program().Out();
  Send("127.0.0.1", port, Datagram(Working("UA9ABC", "JO92LA", "KP02AA")));  // 2.923*
  ASSERT_TRUE(listener.AwaitLines(2));
  EXPECT_TRUE(
      testing::Await([&] { return rotator::Arrived(daemon.ReadPosition(), 29); }, kPatience));
  EXPECT_EQ(listener.Program().Stop().err.find("rotator"), std::string::npos);
}

}  // namespace
}  // namespace orvalgrid
