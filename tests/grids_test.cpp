// The grid squares of a log, per band: hand-made records for each rule, the band table's edges,
// the logs of the annotation's tests, and random logs against a plain count written here, read
// in pieces of several sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/random_locator.h"
#include "grids/band.h"
#include "grids/worked_grids.h"
#include "map/grid_map.h"
#include "tests/adif_testing.h"

namespace orvalgrid::grids {
namespace {

// Feeds hand-made, recorded and random ADIF logs to the grid counter and checks the text it gives
// back. Count puts a header before a few records, CountOf streams the log into a GridCount, and
// Joined flattens its rows to TAB-separated lines, so that an expected result is one string
// literal. The tests of band names, frequencies and confirming services call the parsers directly;
// the last test takes a GridCount on to map content and a drawn picture. A GridCount is filled
// completely before its rows, summary or map are asked for.
struct Counted {
  std::string bands;    // the band rows, a line each, TAB-separated
  std::string squares;  // the square rows
  std::string messages;
  std::vector<std::string> summary;
};

// Takes band rows and square rows alike. An empty field after the first still gets its TAB, so an
// undated, unconfirmed square ends in two TABs.
template <class Rows>
std::string Joined(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    // The TAB depends on the line holding text already, so the first field of a row must not be
    // empty; here it is the band's name.
    for (const std::string& field : row) line += (line.empty() ? "" : "\t") + field;
    text += line + "\n";
  }
  return text;
}

// Messages are appended, not replaced, so one string can gather those of several logs. Callers
// pass temporaries as the log, gone once the statement ends, so the count returned must not point
// into it.
GridCount CountOf(std::string_view log, const CountOptions& options, std::string& messages,
                  std::size_t piece = 4096) {
  adif::testing::PieceSource source(log, piece);
  GridCount count(options);
  CountLog(source, count, [&](std::string_view said) { messages += said; });
  return count;
}

Counted Count(std::string_view records, const CountOptions& options = {}) {
  // The header takes 19 bytes, so the first record starts at byte 19; the byte numbers expected in
  // messages rest on this. Changing the header shifts all of them.
  const std::string log = "made by hand <EOH>\n" + std::string(records);
  Counted c;
  const GridCount count = CountOf(log, options, c.messages);
  c.bands = Joined(BandRows(count));
  c.squares = Joined(SquareRows(count));
  c.summary = SummaryLines(count);
  return c;
}

// Leaving out the services keeps the award's own choice, card and LoTW, as the default options do.
CountOptions Options(int length, Services services = kAwardServices) {
  CountOptions options;
  options.length = length;
  options.confirmedBy = services;
  return options;
}

// Each rule on a few records: the squares each band gets, with their first QSO and whether they
// are confirmed.
TEST(GridCount, TakesEachRuleOfTheAward) {
  // Bands come out in order of rising frequency with SAT after them, squares by name within a
  // band, whatever the order of the log: in the FREQ row the 144.174 QSO stands first, yet 6m is
  // written before 2m.
  const struct {
    const char* rule;
    const char* records;
    // Empty braces mean squares of four characters, confirmed by card or LoTW.
    CountOptions options;
    // The fields are band, square, call of the first QSO, its date, and "confirmed" or nothing. In
    // the row on the earliest QSO, C3 at 2359 and C4 at 235900 are the same moment, so C3 wins by
    // file order; C2 is 59 seconds later and C0 has no date.
    const char* squares;
  } rows[] = {
      {"a grid's first four characters, in any case",
       "<CALL:6>DL1ABC<GRIDSQUARE:6>jo62qm<BAND:2>2M<EOR>",
       {},
       "2m\tJO62\tDL1ABC\t\t\n"},
      {"a station on a grid line counts for both squares",
       "<CALL:4>K1AB<VUCC_GRIDS:9>FN43,FN44<GRIDSQUARE:4>FN43<BAND:2>6m<EOR>",
       {},
       "6m\tFN43\tK1AB\t\t\n6m\tFN44\tK1AB\t\t\n"},
      {"and on a corner for all four",
       "<CALL:4>W8XX<VUCC_GRIDS:19>FN43,FN44,FN53,FN54<BAND:2>6M<EOR>",
       {},
       "6m\tFN43\tW8XX\t\t\n6m\tFN44\tW8XX\t\t\n6m\tFN53\tW8XX\t\t\n6m\tFN54\tW8XX\t\t\n"},
      {"a satellite QSO counts under SAT, not its band",
       "<CALL:4>W1AW<GRIDSQUARE:4>FN31<BAND:4>70cm<PROP_MODE:3>sat<EOR>",
       {},
       "SAT\tFN31\tW1AW\t\t\n"},
      {"FREQ gives the band where BAND is missing",
       "<CALL:4>G4AA<GRIDSQUARE:4>IO91<FREQ:7>144.174<EOR>"
       "<CALL:4>G4AB<GRIDSQUARE:4>IO92<FREQ:9>50.313000<EOR>",
       {},
       "6m\tIO92\tG4AB\t\t\n2m\tIO91\tG4AA\t\t\n"},
      {"a card and LoTW confirm; eQSL only when chosen",
       "<CALL:2>A1<GRIDSQUARE:4>JO01<BAND:2>2m<QSL_RCVD:1>Y<EOR>"
       "<CALL:2>A2<GRIDSQUARE:4>JO02<BAND:2>2m<LOTW_QSL_RCVD:1>v<EOR>"
       "<CALL:2>A3<GRIDSQUARE:4>JO03<BAND:2>2m<EQSL_QSL_RCVD:1>Y<EOR>"
       "<CALL:2>A4<GRIDSQUARE:4>JO04<BAND:2>2m<QSL_RCVD:1>N<LOTW_QSL_RCVD:1>R<EOR>",
       {},
       "2m\tJO01\tA1\t\tconfirmed\n2m\tJO02\tA2\t\tconfirmed\n2m\tJO03\tA3\t\t\n"
       "2m\tJO04\tA4\t\t\n"},
      {"the services chosen, and only those",
       "<CALL:2>A1<GRIDSQUARE:4>JO01<BAND:2>2m<QSL_RCVD:1>Y<EOR>"
       "<CALL:2>A3<GRIDSQUARE:4>JO03<BAND:2>2m<EQSL_QSL_RCVD:1>Y<EOR>",
       Options(4, {true, false, true}), "2m\tJO01\tA1\t\t\n2m\tJO03\tA3\t\tconfirmed\n"},
      {"worked first, confirmed by a later QSO: the first QSO stays the first",
       "<CALL:2>B1<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>20260101<TIME_ON:4>1200<EOR>"
       "<CALL:2>B2<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>20260301<QSL_RCVD:1>Y<EOR>",
       {},
       "2m\tJO62\tB1\t20260101\tconfirmed\n"},
      {"the earliest QSO is the first wherever it stands in the file; the file's order among "
       "equals; an undated one after every dated one",
       "<CALL:2>C0<GRIDSQUARE:4>JO62<BAND:2>2m<EOR>"
       "<CALL:2>C1<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>20260102<TIME_ON:4>0000<EOR>"
       "<CALL:2>C2<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>20260101<TIME_ON:6>235959<EOR>"
       "<CALL:2>C3<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>20260101<TIME_ON:4>2359<EOR>"
       "<CALL:2>C4<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>20260101<TIME_ON:6>235900<EOR>"
       "<CALL:2>D1<GRIDSQUARE:4>JO63<BAND:2>2m<QSO_DATE:8>20260101<EOR>"
       "<CALL:2>D2<GRIDSQUARE:4>JO63<BAND:2>2m<QSO_DATE:8>20260101<EOR>",
       {},
       "2m\tJO62\tC3\t20260101\t\n2m\tJO63\tD1\t20260101\t\n"},
      {"a date keeps its leading zeros",
       "<CALL:2>Z1<GRIDSQUARE:4>JO62<BAND:2>2m<QSO_DATE:8>00251231<EOR>",
       {},
       "2m\tJO62\tZ1\t00251231\t\n"},
      {"a grid of two characters, or none, gives no square",
       "<CALL:2>E1<GRIDSQUARE:2>JO<BAND:2>2m<EOR><CALL:2>E2<BAND:2>2m<EOR>",
       {},
       ""},
      {"six characters: the sub-squares, without squares of four",
       "<CALL:2>F1<GRIDSQUARE:6>JO62QM<BAND:2>2m<EOR>"
       "<CALL:2>F2<GRIDSQUARE:8>JO62QM12<BAND:2>2m<EOR>"
       "<CALL:2>F3<GRIDSQUARE:4>JO62<BAND:2>2m<EOR>"
       "<CALL:2>F4<VUCC_GRIDS:9>FN43,FN44<GRIDSQUARE:6>FN43xa<BAND:2>6m<EOR>",
       Options(6), "6m\tFN43XA\tF4\t\t\n2m\tJO62QM\tF1\t\t\n"},
  };
  for (const auto& row : rows) {
    const Counted c = Count(row.records, row.options);
    EXPECT_EQ(c.squares, row.squares) << row.rule;
    // Also holds for the row whose records give no square: a grid too short or missing is not an
    // error and is passed over without a message.
    EXPECT_EQ(c.messages, "") << row.rule;
  }
}

TEST(GridCount, WritesABandsCountsAndTheAwardsThreshold) {
  const Counted c = Count(
      "<GRIDSQUARE:4>JO62<BAND:2>2m<QSL_RCVD:1>Y<EOR><GRIDSQUARE:4>JO63<BAND:2>2m<EOR>"
      "<GRIDSQUARE:4>JO62<BAND:3>20m<EOR><GRIDSQUARE:4>JO62<BAND:4>23cm<EOR>"
      "<GRIDSQUARE:4>JO62<BAND:3>9cm<EOR><GRIDSQUARE:4>JO62<PROP_MODE:3>SAT<EOR>");
  // The fields are band, squares worked, squares confirmed and the award's threshold, left empty
  // for a band such as 20m that has none. The last record has no BAND at all: PROP_MODE alone puts
  // it under SAT.
  EXPECT_EQ(c.bands, "20m\t1\t0\t\n2m\t2\t1\t100\n23cm\t1\t0\t25\n9cm\t1\t0\t5\nSAT\t1\t0\t100\n");
  // The threshold is in squares of four characters, so counting by six leaves it empty even on 2m.
  EXPECT_EQ(Count("<GRIDSQUARE:6>JO62QM<BAND:2>2m<EOR>", Options(6)).bands, "2m\t1\t0\t\n");
}

// Each record that cannot be counted is named, as the annotation names it, and counted apart.
TEST(GridCount, NamesEveryRecordItCannotCount) {
  const Counted c = Count(
      "<CALL:2>G1<GRIDSQUARE:7>JN081md<BAND:2>2m<EOR>"
      "<CALL:2>G2<GRIDSQUARE:4>JN58<BAND:2>7m<EOR>"
      "<CALL:2>G3<GRIDSQUARE:4>JN58<FREQ:4>1O.1<EOR>"
      "<CALL:2>G4<GRIDSQUARE:4>JN58<FREQ:6>15.000<EOR>"
      "<CALL:2>G5<GRIDSQUARE:4>JN58<BAND:2>2m<QSO_DATE:10>2026-01-01<EOR>"
      "<CALL:2>G6<GRIDSQUARE:4>JN58<BAND:2>2m<QSO_DATE:8>20260101<TIME_ON:2>12<EOR>"
      "<CALL:2>G7<VUCC_GRIDS:9>FN43,FN45<BAND:2>6m<EOR>"
      "<CALL:2>G8<GRIDSQUARE:4>JN58<BAND:2>2m<MY_GRIDSQUARE:3>JO9<EOR>"
      "<CALL:2>G9<GRIDSQUARE:4>JN58<BAND:3>SAT<EOR>"
      "<CALL:2>H1<GRIDSQUARE:4>JN58<BAND:2>2m<GRIDSQUARE:4>JN59<EOR>"
      "<CALL:2>H2<GRIDSQUARE:4>JN58<EOR>");
  // A record with one unreadable field is dropped whole: G5, G6 and G8 have a good grid and band,
  // but a bad date, time or own grid keeps JN58 out.
  EXPECT_EQ(c.squares, "");
  // The byte is the offset, from 0, of the field at fault, not of its record. Record 1 starts at
  // 19 and its CALL field takes 10 bytes, so GRIDSQUARE is at 29. For a field given twice it is
  // the second one's.
  EXPECT_EQ(c.messages,
            "record 1 (byte 29): GRIDSQUARE: 'JN081md' is not a locator: a locator has 2, 4, 6, "
            "8, 10 or 12 characters\n"
            "record 2 (byte 93): BAND: '7m' is not a band of ADIF's table\n"
            "record 3 (byte 136): FREQ: '1O.1' is not a frequency in MHz\n"
            "record 4 (byte 181): FREQ: 15.000 MHz is in no band\n"
            "record 5 (byte 238): QSO_DATE: '2026-01-01' is not a date YYYYMMDD\n"
            "record 6 (byte 324): TIME_ON: '12' is not a time HHMM or HHMMSS\n"
            "record 7 (byte 352): VUCC_GRIDS: 'FN43,FN45' is not two or four adjacent locators "
            "of one length\n"
            "record 8 (byte 428): MY_GRIDSQUARE: 'JO9' is not a locator: a locator has 2, 4, 6, "
            "8, 10 or 12 characters\n"
            "record 9 (byte 481): BAND: 'SAT' is not a band of ADIF's table\n"
            "record 10 (byte 535): GRIDSQUARE twice: is an <EOR> missing?\n");
  // H2 has neither BAND nor FREQ. That is counted apart and gives no message, so eleven records
  // lead to ten messages.
  EXPECT_EQ(c.summary,
            std::vector<std::string>{"11 records read: 0 counted, 0 without a square, 1 without a "
                                     "band, 10 not readable"});
}

// The own squares the QSOs were made from, so that a rover or a second QTH shows, and where two
// lie farther apart than the award's circle.
TEST(GridCount, NamesTheOwnSquaresAndWhenTheyLieTooFarApart) {
  // The third record gives its position only as coordinates: 52.5 north, 14.5 east lies in JO72.
  // An own grid of two characters is too coarse for a square and counts as none, like the record
  // without one.
  const char* near =
      "<GRIDSQUARE:4>JO62<BAND:2>2m<MY_GRIDSQUARE:6>JO62qm<EOR>"
      "<GRIDSQUARE:4>JO63<BAND:2>2m<MY_GRIDSQUARE:4>JO62<EOR>"
      "<GRIDSQUARE:4>JO64<BAND:2>2m<MY_LAT:11>N052 30.000<MY_LON:11>E014 30.000<EOR>"
      "<GRIDSQUARE:4>JO65<BAND:2>2m<MY_GRIDSQUARE:2>JO<EOR>"
      "<GRIDSQUARE:4>JO66<BAND:2>2m<EOR>";
  // A single line: JO62 and JO72 are neighbours, within the circle, so no distance is reported.
  EXPECT_EQ(Count(near).summary,
            std::vector<std::string>{"5 records read: 5 counted, 0 without a square, 0 without a "
                                     "band, 0 not readable; made from JO62 (2), JO72 (1), 2 "
                                     "without an own square"});
  const std::string far =
      std::string(near) + "<GRIDSQUARE:4>JO62<BAND:2>2m<MY_GRIDSQUARE:4>JN58<EOR>";
  const std::vector<std::string> summary = Count(far).summary;
  // Stops the test here if the second line is missing, since it is indexed next. JN58 lies too far
  // from both JO62 and JO72, yet only the farther pair is named.
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[1],
            "own squares JN58 and JO72 lie 526.8654 km apart, more than the award's circle of "
            "200 km across");
}

TEST(Band, TakesNamesInAnyCaseAndFrequenciesExactlyToTheEdges) {
  EXPECT_EQ(Bands()[*BandNamed("1.25M")].name, "1.25m");
  EXPECT_EQ(Bands()[*BandNamed("submm")].name, "submm");
  // Case is ignored, but a blank inside the name is not.
  EXPECT_FALSE(BandNamed("2 m"));
  // Both edges belong to a band: 1.8 and 2 are 160m, 54 is still 6m and 54.000001 already 5m.
  // 54.0000005 falls between the two, so a comparison rounded to whole hertz would give it a band.
  // A number with too many digits is refused as unreadable, not as outside the bands.
  const struct {
    const char* megahertz;
    const char* band;  // or the message
  } rows[] = {
      {"0.1357", "2190m"},
      {"1.8", "160m"},
      {"2", "160m"},
      {"2.000000000001", "2.000000000001 MHz is in no band"},
      {"54", "6m"},
      {"54.0000005", "54.0000005 MHz is in no band"},
      {"54.000001", "5m"},
      {"144.000", "2m"},
      {".1378", "2190m"},
      {"7500000", "submm"},
      {"7500001", "7500001 MHz is in no band"},
      {"143.999999", "143.999999 MHz is in no band"},
      {"144,1", "'144,1' is not a frequency in MHz"},
      {"-144", "'-144' is not a frequency in MHz"},
      {".", "'.' is not a frequency in MHz"},
      {"", "'' is not a frequency in MHz"},
      {"123456789012345678901234567890",
       "'123456789012345678901234567890' is not a frequency "
       "in MHz"},
  };
  for (const auto& row : rows) {
    // Holds either an index into Bands() or the message, so both outcomes can be compared as one
    // string.
    const auto band = BandOfFrequency(row.megahertz);
    const std::string got = std::holds_alternative<std::size_t>(band)
                                ? std::string(Bands()[std::get<std::size_t>(band)].name)
                                : std::get<std::string>(band);
    EXPECT_EQ(got, row.band) << row.megahertz;
  }
}

TEST(Services, AreNamedInAList) {
  // The members stand in the order LoTW, card, eQSL.
  EXPECT_EQ(ServicesNamed("lotw"), (Services{true, false, false}));
  // The order of the names does not matter, and a blank after a comma is skipped.
  EXPECT_EQ(ServicesNamed("eqsl,card, lotw"), (Services{true, true, true}));
  EXPECT_FALSE(ServicesNamed("qrz"));
  EXPECT_FALSE(ServicesNamed(""));
  // The trailing comma leaves an empty last name, refused like the empty list.
  EXPECT_FALSE(ServicesNamed("lotw,"));
}

std::string Fixture(const std::string& name) {
  // Binary mode keeps CR LF as it stands; ADIF field lengths count characters of the data, so
  // translated line ends could shift what is read.
  std::ifstream in(std::string(ORVALGRID_ADIF_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The annotation's logs, in the shapes real programs write them.
TEST(GridCount, ReadsTheShapesOfRealLogs) {
  std::string messages;
  const GridCount lotw = CountOf(Fixture("lotw_download.adi"), {}, messages);
  EXPECT_EQ(Joined(SquareRows(lotw)),
            "40m\tKO02\tSP2AB\t\tconfirmed\n20m\tJO62\tDL1AA\t\tconfirmed\n");
  const GridCount utf8 = CountOf(Fixture("utf8_lengths.adi"), {}, messages);
  // Five records lack a band and still leave the messages empty, as checked below for both logs.
  EXPECT_EQ(utf8.Counted().withoutBand, 5u);
  EXPECT_EQ(messages, "");
}

// Random logs, read in pieces of several sizes, against a plain count: every square of every
// band, its first QSO and whether any QSO confirms it.
TEST(GridCount, MatchesAPlainCountOfRandomLogs) {
  // A fixed seed makes the same log on every run, so a failure can be repeated.
  std::mt19937_64 random(45);
  // Goes index by index with the frequencies below: 144.3 lies in 2m, 50.1 in 6m. "6M" is in upper
  // case to exercise the folding, and is put in lower case again for the plain count's key.
  const char* const kBandNames[] = {"2m", "6M", "70cm", "20m"};
  const char* const kFrequencies[] = {"144.3", "50.1", "432.2", "14.074"};
  struct First {
    std::uint64_t when;
    std::string call;
    bool confirmed;
  };
  std::map<std::pair<std::string, std::string>, First> plain;
  std::string log = "<ADIF_VER:5>3.1.4<EOH>\n";
  for (int i = 0; i < 20000; ++i) {
    const std::string locator = orvalgrid::testing::RandomLocator(random);
    // Fixing the field to JO leaves 100 squares, at most 500 keys over four bands and SAT, so
    // 20000 QSOs meet often on the same square.
    const std::string grid = "JO" + locator.substr(2, 2) + locator.substr(4, 2);
    const std::size_t band = random() % 4;
    const bool satellite = random() % 10 == 0;
    const bool confirmed = random() % 3 == 0;
    const std::uint64_t date = 20250101 + random() % 28, time = random() % 24 * 100;
    const std::string call = "K" + std::to_string(i);
    log += "<CALL:" + std::to_string(call.size()) + ">" + call + " <GRIDSQUARE:6>" + grid;
    log += random() % 2 ? std::string("<BAND:") + std::to_string(std::strlen(kBandNames[band])) +
                              ">" + kBandNames[band]
                        : std::string("<FREQ:") + std::to_string(std::strlen(kFrequencies[band])) +
                              ">" + kFrequencies[band];
    if (satellite) log += "<PROP_MODE:3>SAT";
    if (confirmed) log += random() % 2 ? "<QSL_RCVD:1>Y" : "<LOTW_QSL_RCVD:1>Y";
    // TIME_ON needs four digits: 900 becomes 0900, and 0 becomes "0" and "000".
    log += "<QSO_DATE:8>" + std::to_string(date) + "<TIME_ON:4>" + (time < 1000 ? "0" : "") +
           (time == 0 ? "000" : std::to_string(time)) + "<EOR>\n";
    std::string bandName = satellite ? "SAT" : kBandNames[band];
    if (bandName == "6M") bandName = "6m";
    const auto key = std::make_pair(bandName, grid.substr(0, 4));
    // Date and time as one number that sorts by time: 20250101 at 0900 gives 20250101090000.
    const std::uint64_t when = date * 1000000 + time * 100;
    const auto found = plain.find(key);
    if (found == plain.end()) {
      plain[key] = {when, call, confirmed};
    } else {
      // Strictly earlier, so that among equal times the first in the file stays. The confirmation
      // found so far is carried over, as an earlier QSO must not erase it.
      if (when < found->second.when) found->second = {when, call, found->second.confirmed};
      found->second.confirmed = found->second.confirmed || confirmed;
    }
  }
  // With at least 82 bytes a record the log exceeds 1.6 million bytes, so both sizes cut it many
  // times, inside records too.
  for (const std::size_t piece : {std::size_t{1} << 16, std::size_t{4093}}) {
    std::string messages;
    const GridCount count = CountOf(log, {}, messages, piece);
    EXPECT_EQ(messages, "");
    std::size_t rows = 0;
    for (const SquareRow& row : SquareRows(count)) {
      const auto found = plain.find({row[0], row[1]});
      ASSERT_NE(found, plain.end()) << row[0] << " " << row[1];
      EXPECT_EQ(row[2], found->second.call) << row[1];
      EXPECT_EQ(row[4], found->second.confirmed ? "confirmed" : "") << row[1];
      ++rows;
    }
    // Each row was found in the plain count, so equal numbers show that no square is missing
    // either.
    EXPECT_EQ(rows, plain.size());
    EXPECT_EQ(count.Counted().counted, 20000u);
  }
}

// The map: every square a cell where it lies, one for a square worked on two bands, confirmed
// where either band's QSOs confirm it; centred on the own station given, else the first record's.
TEST(GridMap, DrawsEachSquareAsItsCell) {
  std::string messages;
  const GridCount count = CountOf(
      "<EOH><GRIDSQUARE:4>JO62<BAND:2>2m<MY_GRIDSQUARE:6>JO92LA<EOR>"
      "<GRIDSQUARE:4>JO62<BAND:2>6m<QSL_RCVD:1>Y<EOR><GRIDSQUARE:4>FN20<BAND:2>2m<EOR>",
      {}, messages);
  const std::optional<MapContent> all = GridMapContent(count, std::nullopt, Unit::kKilometres);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->centre->label, "JO92LA");
  EXPECT_EQ(all->caption, std::vector<std::string>{"JO92LA: 2 squares worked on all bands, 1 "
                                                   "confirmed"});
  ASSERT_EQ(all->squares.size(), 2u);
  // F and N give 80 west and 40 north; the digits 2 and 0 add 4 degrees of longitude and none of
  // latitude.
  EXPECT_DOUBLE_EQ(all->squares[0].southWest.latitude, 40);  // FN20
  EXPECT_DOUBLE_EQ(all->squares[0].southWest.longitude, -76);
  EXPECT_FALSE(all->squares[0].confirmed);
  EXPECT_DOUBLE_EQ(all->squares[1].southWest.latitude, 52);  // JO62
  EXPECT_DOUBLE_EQ(all->squares[1].southWest.longitude, 12);
  EXPECT_DOUBLE_EQ(all->squares[1].width, 2);
  EXPECT_TRUE(all->squares[1].confirmed);
  // Only the 6m QSO confirms JO62, so on 2m alone nothing is confirmed. The station given replaces
  // JO92LA as centre, and its four characters are labelled by the middle of the square, FN20MM.
  const std::optional<MapContent> twoMetres =
      GridMapContent(count, std::get<adif::Station>(adif::StationOfLocator("FN20", "--my-grid")),
                     Unit::kKilometres, BandNamed("2m"));
  EXPECT_EQ(twoMetres->caption, std::vector<std::string>{"FN20MM: 2 squares worked on 2m, 0 "
                                                         "confirmed"});
  const Picture picture = DrawMapOfWidth(*twoMetres, 400);
  std::size_t cells = 0;
  for (const Shape& shape : picture.shapes) {
    // One shape can hold several cells, a path each, so paths are counted and not shapes.
    if (shape.ink == Ink::kWorkedSquare) cells += shape.paths.size();
    EXPECT_NE(shape.ink, Ink::kConfirmedSquare);
  }
  EXPECT_EQ(cells, 2u);
  // With no records and no station given there is nothing to centre on, and no map comes back.
  EXPECT_FALSE(GridMapContent(GridCount({}), std::nullopt, Unit::kKilometres));
}

}  // namespace
}  // namespace orvalgrid::grids
