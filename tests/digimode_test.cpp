// The digital-mode program's messages: datagrams built here and recorded from the program, read
// back field by field; every refusal names its reason; the grid in a decoded text; the pair
// followed and the QSOs logged once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "digimode/follow.h"
#include "digimode/grid_in_text.h"
#include "digimode/logged_qsos.h"
#include "digimode/message.h"

namespace orvalgrid::digimode {
namespace {

Message Read(std::string_view datagram) {
  auto read = ReadMessage(datagram);
  if (auto* refused = std::get_if<std::string>(&read)) ADD_FAILURE() << *refused;
  return std::get_if<Message>(&read) ? std::get<Message>(read) : Message{};
}

std::string Refusal(std::string_view datagram) {
  auto read = ReadMessage(datagram);
  return std::get_if<std::string>(&read) ? std::get<std::string>(read) : "taken";
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ORVALGRID_DIGIMODE_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Status SampleStatus() {
  Status s;
  s.dialFrequency = 14074000;
  s.mode = "FT8";
  s.dxCall = "K1JT";
  s.report = "-15";
  s.txMode = "FT8";
  s.txEnabled = true;
  s.rxOffset = 1500;
  s.txOffset = 1200;
  s.deCall = "DL1ABC";
  s.deGrid = "JO62QM";
  s.dxGrid = "FN20";
  return s;
}

// The bytes that begin the sample QSO's times: its day (Julian day 2461393), big endian.
const std::string kSampleDay("\0\0\0\0\0\x25\x8e\xd1", 8);

QsoLogged SampleQso() {
  QsoLogged q;
  q.off = {2461393, (13 * 3600 + 46 * 60 + 15) * 1000};
  q.dxCall = "K1JT";
  q.dxGrid = "FN20";
  q.txFrequency = 14075500;
  q.mode = "FT8";
  q.reportSent = "-15";
  q.reportReceived = "-09";
  q.txPower = "50";
  q.on = {2461393, (13 * 3600 + 45 * 60) * 1000};
  q.myCall = "DL1ABC";
  q.myGrid = "JO62QM";
  return q;
}

TEST(Message, EveryTypeReadsBackAsWrittenInBothSchemas) {
  for (const std::uint32_t schema : {kOldestSchema, kNewestSchema}) {
    const Body bodies[] = {
        Heartbeat{3, "2.6.1", "abc123"},
        SampleStatus(),
        Decode{true, 45000, -12, 0.25, 1234, "~", "CQ DL1ABC JO62"},
        Clear{},
        SampleQso(),
        Close{},
        LoggedAdif{"<adif_ver:5>3.1.0\n<EOH>\n<call:4>K1JT <EOR>\n"},
        Location{"JO62QM"},
        Configure{"K1JT", "FN20"},
    };
    for (const Body& body : bodies) {
      const Message written{schema, "WSJT-X", body};
      const Message read = Read(WriteMessage(written));
      EXPECT_EQ(read.schema, schema);
      EXPECT_EQ(read.id, "WSJT-X");
      ASSERT_EQ(read.body.index(), body.index());
      // Written again, the message is the same bytes: every field came back.
      EXPECT_EQ(WriteMessage(read), WriteMessage(written)) << "type index " << body.index();
    }
  }
  const Message status = Read(WriteMessage({3, "WSJT-X", SampleStatus()}));
  const auto& s = std::get<Status>(status.body);
  EXPECT_EQ(s.dialFrequency, 14074000u);
  EXPECT_EQ(s.deGrid, "JO62QM");
  EXPECT_EQ(s.dxGrid, "FN20");
  EXPECT_TRUE(s.txEnabled);
  const Message decode =
      Read(WriteMessage({3, "WSJT-X", Decode{true, 45000, -12, 0.25, 1234, "~", "CQ"}}));
  EXPECT_EQ(std::get<Decode>(decode.body).snr, -12);
  EXPECT_EQ(std::get<Decode>(decode.body).deltaTime, 0.25);
}

TEST(Message, RecordedFromTheProgram) {
  const Message heartbeat = Read(Fixture("heartbeat_schema2.bin"));
  EXPECT_EQ(heartbeat.schema, 2u);
  EXPECT_EQ(heartbeat.id, "WSJT-X");
  EXPECT_EQ(std::get<Heartbeat>(heartbeat.body).maximumSchema, 3u);
  EXPECT_EQ(std::get<Heartbeat>(heartbeat.body).version, "2.6.1");

  // The program's status has fields of later versions after the DX grid: left unread.
  const Message status = Read(Fixture("status_schema2.bin"));
  const auto& s = std::get<Status>(status.body);
  EXPECT_EQ(s.mode, "FT8");
  EXPECT_EQ(s.dxCall, "");  // sent null
  EXPECT_EQ(s.deCall, "DL1ABC");
  EXPECT_EQ(s.deGrid, "JO62QM");
  EXPECT_EQ(s.dxGrid, "");
}

TEST(Message, LaterFieldsAreOptionalAtTheEnd) {
  // A status of a version before the DE and DX fields: the datagram ends after the Tx offset.
  const std::string whole = WriteMessage({2, "WSJT-X", SampleStatus()});
  const std::size_t withoutDe = whole.size() - (4 + 6) - (4 + 6) - (4 + 4);
  const Message old = Read(whole.substr(0, withoutDe));
  EXPECT_EQ(std::get<Status>(old.body).txOffset, 1200u);
  EXPECT_EQ(std::get<Status>(old.body).deGrid, "");

  // A heartbeat of schema 2 has only its id: its maximum schema is 2.
  std::string heartbeat = WriteMessage({2, "WSJT-X", Heartbeat{}});
  heartbeat.resize(12 + 4 + 6);
  EXPECT_EQ(std::get<Heartbeat>(Read(heartbeat).body).maximumSchema, 2u);

  // A QSO Logged that ends before its time on, and one with a time given as an offset from UTC.
  const std::string qso = WriteMessage({2, "WSJT-X", SampleQso()});
  const std::size_t beforeOn = qso.find(kSampleDay, qso.find(kSampleDay) + 1);
  ASSERT_NE(beforeOn, std::string::npos);
  EXPECT_EQ(std::get<QsoLogged>(Read(qso.substr(0, beforeOn)).body).on.julianDay, 0);
  // One of the version before the contest exchanges: it ends after my grid.
  const QsoLogged withoutExchanges =
      std::get<QsoLogged>(Read(qso.substr(0, qso.size() - 2 * 4)).body);
  EXPECT_EQ(withoutExchanges.myGrid, "JO62QM");
  EXPECT_EQ(Refusal(qso.substr(0, qso.size() - 2 * 4 - 1)),
            "the datagram ends inside the my grid of a QSO Logged");
}

TEST(Message, TimeOffsetFromUtcIsTakenToUtc) {
  std::string qso = WriteMessage({3, "WSJT-X", SampleQso()});
  // The kind of the time off, after its day and milliseconds: UTC+1, so 13:46:15 there is
  // 12:46:15.
  const std::size_t kind = qso.find(kSampleDay) + 8 + 4;
  ASSERT_EQ(qso[kind], 1);
  qso[kind] = 2;
  qso.insert(kind + 1, std::string("\0\0\x0e\x10", 4));
  const auto off = std::get<QsoLogged>(Read(qso).body).off;
  EXPECT_EQ(off.julianDay, 2461393);
  EXPECT_EQ(off.milliseconds, (12u * 3600 + 46 * 60 + 15) * 1000);
  // Twenty past midnight at UTC+1 is the day before in UTC.
  qso.replace(kind - 4, 4, std::string("\0\x12\x4f\x80", 4));  // 1,200,000 ms
  const auto early = std::get<QsoLogged>(Read(qso).body).off;
  EXPECT_EQ(early.julianDay, 2461392);
  EXPECT_EQ(early.milliseconds, (23u * 3600 + 20 * 60) * 1000);
  // A day at the end of the counter's range, shifted across midnight, does not overflow it (the
  // fuzzer found one): it is kept, no date either way.
  qso.replace(kind - 12, 8, std::string("\x7f\xff\xff\xff\xff\xff\xff\xff", 8));
  qso.replace(kind + 1, 4, std::string("\xff\xff\xf1\xf0", 4));  // UTC-1
  qso.replace(kind - 4, 4, std::string("\x05\x0a\xe4\xc0", 4));  // 23:30
  EXPECT_EQ(std::get<QsoLogged>(Read(qso).body).off.julianDay,
            std::numeric_limits<std::int64_t>::max());
}

TEST(Message, RefusalsNameTheirReason) {
  const std::string status = WriteMessage({3, "WSJT-X", SampleStatus()});
  std::string magic = status;
  magic[0] = 0x12;
  std::string schema1 = status;
  schema1[7] = 1;
  std::string reply = status;
  reply[11] = 4;
  std::string zone = WriteMessage({3, "WSJT-X", SampleQso()});
  zone[12 + 4 + 6 + 8 + 4] = 3;
  const struct {
    std::string datagram;
    std::string reason;
  } rows[] = {
      {"", "the datagram ends inside the magic number of a header"},
      {status.substr(0, 10), "the datagram ends inside the message type of a header"},
      {magic, "magic number 0x12bccbda is not the program's (0xadbccbda)"},
      {schema1, "schema 1 is not read here (2 and 3 are)"},
      {reply, "message type 4 is not read here"},
      {status.substr(0, 14), "the datagram ends inside the id of a Status"},
      {status.substr(0, 21), "the datagram ends inside the id of a Status"},
      {status.substr(0, 25), "the datagram ends inside the dial frequency of a Status"},
      {status.substr(0, status.size() - 1), "the datagram ends inside the DX grid of a Status"},
      {zone, "the time off of a QSO Logged names a time zone, which is not read here"},
  };
  for (const auto& row : rows) EXPECT_EQ(Refusal(row.datagram), row.reason);

  // A text's count beyond the datagram is refused, not read past the end.
  std::string huge = status;
  huge[12] = '\x7f';
  EXPECT_EQ(Refusal(huge), "the datagram ends inside the id of a Status");
}

TEST(Message, EveryCutOfEveryMessageIsTakenOrRefused) {
  for (const Body& body : {Body(SampleStatus()), Body(SampleQso()), Body(Heartbeat{3, "2", "r"})}) {
    const std::string whole = WriteMessage({3, "WSJT-X", body});
    for (std::size_t size = 0; size <= whole.size(); ++size) {
      // Copied, so that a read past the cut is a read past the buffer under the sanitizers.
      const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<long>(size));
      ReadMessage(std::string_view(cut.data(), cut.size()));
    }
  }
}

TEST(GridInText, LastWordAGridAfterItsSender) {
  const struct {
    const char* text;
    const char* call;  // none: no grid
    const char* grid;
  } rows[] = {
      {"CQ DL1ABC JO62", "DL1ABC", "JO62"},
      {"CQ DX DL1ABC JO62", "DL1ABC", "JO62"},
      {"CQ POTA K1JT FN20", "K1JT", "FN20"},
      {"DL1ABC K1JT FN20", "K1JT", "FN20"},
      {"W9XYZ K1JT R FN20", "K1JT", "FN20"},  // a contest's roger before the grid
      {"CQ <PJ4/K1ABC> FK52", "PJ4/K1ABC", "FK52"},
      {"CQ  DL1ABC   JO62 ", "DL1ABC", "JO62"},
      {"K1JT DL1ABC RR73", nullptr, nullptr},  // roger and best wishes, not field RR
      {"K1JT DL1ABC -15", nullptr, nullptr},
      {"K1JT DL1ABC R-15", nullptr, nullptr},
      {"K1JT DL1ABC R+05", nullptr, nullptr},
      {"K1JT DL1ABC RRR", nullptr, nullptr},
      {"K1JT DL1ABC 73", nullptr, nullptr},
      {"CQ DL1ABC", nullptr, nullptr},
      {"JO62", nullptr, nullptr},
      {"CQ JO62", nullptr, nullptr},           // no call before it
      {"CQ DL1ABC SZ62", nullptr, nullptr},    // fields run A-R
      {"CQ DL1ABC JO62QM", nullptr, nullptr},  // the modes send four characters
      {"CQ <...> JO62", nullptr, nullptr},     // a call not yet known from its hash
      {"TNX 73 GL", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& row : rows) {
    const std::optional<CallAndGrid> found = GridInText(row.text);
    const std::string got = found ? found->call + " " + found->grid : "none";
    EXPECT_EQ(got, row.call ? std::string(row.call) + " " + row.grid : "none") << row.text;
  }
}

Message Of(Body body, std::string id = "WSJT-X") { return {3, std::move(id), std::move(body)}; }

TEST(QsoUnderWay, TellsEachNewPairOnce) {
  QsoUnderWay follow;
  Status s = SampleStatus();
  s.dxGrid = "";
  EXPECT_TRUE(follow.Take(Of(s)));  // no DX grid yet: the call alone
  EXPECT_EQ(follow.Now(), (Worked{"K1JT", "JO62QM", ""}));
  EXPECT_FALSE(follow.Take(Of(Decode{true, 0, -5, 0, 900, "~", "CQ G4ABC IO91"})));
  // The DX station's own decoded grid, where the program shows none.
  EXPECT_TRUE(follow.Take(Of(Decode{true, 0, -5, 0, 900, "~", "DL1ABC K1JT FN20"})));
  EXPECT_EQ(follow.Now(), (Worked{"K1JT", "JO62QM", "FN20"}));
  EXPECT_FALSE(follow.Take(Of(s)));  // the same pair again
  s.dxGrid = "FN20XM";
  EXPECT_TRUE(follow.Take(Of(s)));  // the program's grid holds over the decoded one
  EXPECT_EQ(follow.Now().dxGrid, "FN20XM");
  s.dxCall = "G4ABC";
  s.dxGrid = "";
  EXPECT_TRUE(follow.Take(Of(s)));
  EXPECT_EQ(follow.Now(), (Worked{"G4ABC", "JO62QM", "IO91"}));
  // A cleared band activity forgets the decoded grids.
  EXPECT_FALSE(follow.Take(Of(Clear{})));
  s.dxCall = "K1JT";
  EXPECT_TRUE(follow.Take(Of(s)));
  EXPECT_EQ(follow.Now(), (Worked{"K1JT", "JO62QM", ""}));
  s.deGrid = "JO62";
  s.dxGrid = "FN20";
  EXPECT_TRUE(follow.Take(Of(s)));
  EXPECT_EQ(follow.Now(), (Worked{"K1JT", "JO62", "FN20"}));
}

TEST(LoggedQsos, AdifOfAQsoLogged) {
  EXPECT_EQ(AdifOfQso(SampleQso()),
            "<EOH>\n<CALL:4>K1JT <GRIDSQUARE:4>FN20 <MODE:3>FT8 <FREQ:9>14.075500 "
            "<QSO_DATE:8>20261218 <TIME_ON:6>134500 <QSO_DATE_OFF:8>20261218 <TIME_OFF:6>134615 "
            "<RST_SENT:3>-15 <RST_RCVD:3>-09 <TX_PWR:2>50 <STATION_CALLSIGN:6>DL1ABC "
            "<MY_GRIDSQUARE:6>JO62QM <EOR>\n");
  QsoLogged old = SampleQso();
  old.on = {};
  EXPECT_NE(AdifOfQso(old).find("<QSO_DATE:8>20261218 <TIME_ON:6>134615 "), std::string::npos);
  // 2000-02-29 and 1999-12-31: the leap day and the turn of the century.
  old.off.julianDay = 2451604;
  EXPECT_NE(AdifOfQso(old).find("<QSO_DATE:8>20000229 "), std::string::npos);
  old.off.julianDay = 2451544;
  EXPECT_NE(AdifOfQso(old).find("<QSO_DATE:8>19991231 "), std::string::npos);
}

TEST(LoggedQsos, EachQsoOnceAsItsAdifWhereSentAndNoneHeldBack) {
  using namespace std::chrono_literals;
  const std::string adif = "<EOH>\n<CALL:4>K1JT <EOR>\n";
  const std::string qsoAdif = AdifOfQso(SampleQso());
  const Clock::time_point t;
  LoggedQsos logged;
  std::vector<LoggedQso> ready;
  // The program's pair: QSO Logged, then Logged ADIF: the ADIF, the QSO Logged to fall back on.
  logged.Take(Of(SampleQso()), t, ready);
  EXPECT_TRUE(ready.empty());
  logged.Take(Of(LoggedAdif{adif}), t, ready);
  EXPECT_EQ(ready, (std::vector<LoggedQso>{{adif, MessageType::kLoggedAdif, "WSJT-X", qsoAdif}}));
  // The same datagram again (a second interface, a repeat): not written twice.
  logged.Take(Of(LoggedAdif{adif}), t, ready);
  EXPECT_EQ(ready.size(), 1u);

  // A QSO Logged alone, as an older version or the other program sends it by default: written
  // once its sender's next message shows that no Logged ADIF follows (a Status, a Heartbeat)...
  const std::vector<LoggedQso> alone = {{qsoAdif, MessageType::kQsoLogged, "JTDX", {}}};
  ready.clear();
  logged.Take(Of(SampleQso(), "JTDX"), t, ready);
  logged.Take(Of(Heartbeat{3, "2.2.159", ""}, "JTDX"), t, ready);
  EXPECT_EQ(ready, alone);
  // ... or once it has waited a second for one, when nothing else comes.
  ready.clear();
  QsoLogged next = SampleQso();
  next.dxCall = "G4ABC";
  logged.Take(Of(next, "JTDX"), t + 5s, ready);
  logged.Take(Of(SampleStatus(), "WSJT-X"), t + 5s, ready);  // another sender's: held on
  logged.Expire(t + 5s + kAdifWait - 1ms, ready);
  EXPECT_TRUE(ready.empty());
  logged.Expire(t + 5s + kAdifWait, ready);
  EXPECT_EQ(ready,
            (std::vector<LoggedQso>{{AdifOfQso(next), MessageType::kQsoLogged, "JTDX", {}}}));
  // At the end, whatever is held.
  ready.clear();
  next.dxCall = "W1AW";
  logged.Take(Of(next, "JTDX"), t + 9s, ready);
  logged.Flush(ready);
  EXPECT_EQ(ready,
            (std::vector<LoggedQso>{{AdifOfQso(next), MessageType::kQsoLogged, "JTDX", {}}}));
}

// Datagrams of the other program of the family that speaks the protocol, as it sent them: every
// one taken, its Heartbeat without a revision, its Status and QSO Logged ending early, grids as
// typed.
std::map<std::string, std::string> SecondProgramsDatagrams() {
  std::ifstream in(std::string(ORVALGRID_DIGIMODE_FIXTURES) + "/jtdx-2.2.159.txt");
  EXPECT_TRUE(in);
  std::map<std::string, std::string> datagrams;
  for (std::string name, hex; in >> name;) {
    if (name.starts_with("#")) {
      std::getline(in, hex);
      continue;
    }
    in >> hex;
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    datagrams[name] = bytes;
  }
  return datagrams;
}

TEST(Message, TheSecondProgramsDatagramsAreTaken) {
  const std::map<std::string, std::string> datagrams = SecondProgramsDatagrams();
  ASSERT_EQ(datagrams.size(), 10u);
  for (const auto& [name, bytes] : datagrams) {
    EXPECT_EQ(Refusal(bytes), "taken") << name;
    EXPECT_EQ(Read(bytes).id, "JTDX") << name;
  }
  const auto heartbeat = std::get<Heartbeat>(Read(datagrams.at("heartbeat")).body);
  EXPECT_EQ(heartbeat.maximumSchema, 3u);
  EXPECT_EQ(heartbeat.version, "2.2.159");
  EXPECT_EQ(heartbeat.revision, "");
  const auto working = std::get<Status>(Read(datagrams.at("status-working-dx")).body);
  EXPECT_EQ(working.dxCall, "K1JT");
  EXPECT_EQ(working.deCall, "DL1ABC");
  EXPECT_EQ(working.deGrid, "JO62qm");
  EXPECT_EQ(working.dxGrid, "FN20xm");
  const auto cleared = std::get<Status>(Read(datagrams.at("status-dx-call-cleared")).body);
  EXPECT_EQ(cleared.dxCall, "");
  EXPECT_EQ(cleared.dxGrid, "FN20xm");
  const auto qso = std::get<QsoLogged>(Read(datagrams.at("qso-logged")).body);
  EXPECT_EQ(qso.dxCall, "K1JT");
  EXPECT_EQ(qso.dxGrid, "FN20xm");
  EXPECT_EQ(qso.mode, "FT8");
  EXPECT_EQ(qso.myGrid, "JO62qm");
  EXPECT_EQ(qso.off.julianDay, 2461409);  // 2027-01-03, UTC though flagged as local time
  EXPECT_EQ(qso.exchangeSent, "");
  const auto adif = std::get<LoggedAdif>(Read(datagrams.at("logged-adif")).body);
  EXPECT_NE(adif.adif.find("<programid:4>JTDX\n<EOH>\n<BAND:3>20m "), std::string::npos);
}

// The other program's Clear DX: a Status with no DX call and the old grid, then one without the
// grid: no station is worked, told once; the same station worked again is told again.
TEST(QsoUnderWay, TheOperatorClearsTheDxStation) {
  const std::map<std::string, std::string> datagrams = SecondProgramsDatagrams();
  QsoUnderWay follow;
  EXPECT_FALSE(follow.Take(Read(datagrams.at("status-without-dx"))));
  EXPECT_TRUE(follow.Take(Read(datagrams.at("status-working-dx"))));
  EXPECT_EQ(follow.Now(), (Worked{"K1JT", "JO62QM", "FN20XM"}));  // grids as typed, upper-cased
  EXPECT_FALSE(follow.Take(Read(datagrams.at("qso-logged"))));
  EXPECT_TRUE(follow.Take(Read(datagrams.at("status-dx-call-cleared"))));
  EXPECT_EQ(follow.Now(), Worked{});
  EXPECT_FALSE(follow.Take(Read(datagrams.at("status-dx-grid-cleared"))));
  EXPECT_TRUE(follow.Take(Read(datagrams.at("status-working-dx"))));
  // A grid that changes only in case is the same grid.
  Status s = std::get<Status>(Read(datagrams.at("status-working-dx")).body);
  s.dxGrid = "FN20XM";
  EXPECT_FALSE(follow.Take(Of(s)));
  // Without the DE grid nothing can be computed: nothing is told until it comes back.
  s.deGrid = "";
  EXPECT_FALSE(follow.Take(Of(s)));
  s.deGrid = "JO62";
  EXPECT_TRUE(follow.Take(Of(s)));
}

}  // namespace
}  // namespace orvalgrid::digimode
