// The log annotation on hand-made logs, each showing one trap, and on random ones: read in
// pieces of every size, as a pipe or a slow disk hands them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "adif/annotate.h"
#include "adif/location.h"
#include "calc/long_path.h"
#include "calc/pass.h"
#include "calc/random_locator.h"
#include "tests/adif_testing.h"

namespace orvalgrid::adif {
namespace {

using testing::PieceSource;
using testing::WithoutDistances;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ORVALGRID_ADIF_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Annotated {
  std::string out;
  std::string messages;
  Tally tally;
  std::size_t largestChunk = 0;
};

Annotated Annotate(std::string_view input, const AnnotateOptions& options, std::size_t piece) {
  PieceSource source(input, piece);
  Scanner scanner(source);
  Annotated a;
  for (Chunk chunk; scanner.Next(chunk);) {
    a.largestChunk = std::max(a.largestChunk, chunk.bytes.size());
    AnnotateChunk(chunk, options, a.out, a.messages, a.tally);
  }
  return a;
}

AnnotateOptions Options(const char* myGrid, bool overwrite) {
  AnnotateOptions options;
  options.overwrite = overwrite;
  if (myGrid) options.myGrid = std::get<Station>(StationOfLocator(myGrid, "--my-grid"));
  return options;
}

// Each log and its expected output and messages, the summary the tool ends them with included;
// the same whatever pieces the input comes in.
TEST(Annotation, HandMadeLogsComeBackAsExpected) {
  const struct {
    const char* log;
    const char* myGrid;
    bool overwrite;
    const char* expected;  // NAME.out.adi and NAME.err
  } rows[] = {
      {"header_and_case", nullptr, false, "header_and_case"},  // CR LF, header text, any case
      {"utf8_lengths", nullptr, false, "utf8_lengths"},        // characters or bytes counted
      {"lotw_download", nullptr, false, "lotw_download"},      // a tag without a length at the end
      {"positions", "JO92LA", false, "positions"},             // every kind of position, ANT_PATH
      {"existing_distance", nullptr, false, "existing_distance"},
      {"existing_distance", nullptr, true, "existing_distance.overwrite"},
      {"damaged", nullptr, false, "damaged"},  // each record broken its own way, the last cut
  };
  for (const auto& row : rows) {
    const std::string input = Fixture(std::string(row.log) + ".adi");
    const std::string out = Fixture(std::string(row.expected) + ".out.adi");
    const std::string err = Fixture(std::string(row.expected) + ".err");
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
      const Annotated a = Annotate(input, Options(row.myGrid, row.overwrite), piece);
      EXPECT_EQ(a.out, out) << row.expected << " in pieces of " << piece;
      EXPECT_EQ(a.messages + "orvalgrid-qrb: " + SummaryText(a.tally) + "\n", err)
          << row.expected << " in pieces of " << piece;
    }
    if (input.find("DISTANCE") == std::string::npos &&
        input.find("distance") == std::string::npos) {
      EXPECT_EQ(WithoutDistances(out), input) << row.log;
    }
  }
}

// The countries' fields: each one a record lacks is added after its DISTANCE, a field it has is
// kept, an empty datum (cty.dat's DXCC) is not written; a call without a country, a record
// without a CALL and one with CALL twice get nothing, and a DISTANCE replaced stays in its place.
TEST(Annotation, AddsTheCountrysFieldsARecordLacks) {
  AnnotateOptions options = Options("JO92LA", true);
  std::vector<std::string> asked;
  options.countryOf = [&](std::string_view call) -> std::optional<CountryFields> {
    asked.emplace_back(call);
    if (call == "K1ABC/MM") return std::nullopt;
    if (call == "dl1abc") return CountryFields{"", "14", "28", "EU"};
    return CountryFields{"230", "14", "28", "EU"};
  };
  const std::string log =
      "<EOH>\n"
      "<CALL:6>DL1ABC<GRIDSQUARE:6>JO62QM<EOR>\n"
      "<call:6>dl1abc<cqz:2>15<EOR>\n"
      "<CALL:8>K1ABC/MM<EOR>\n"
      "<GRIDSQUARE:6>JO62QM<DISTANCE:1>9<EOR>\n"
      "<CALL:6>DL1ABC<DISTANCE:1>9<GRIDSQUARE:6>JO62QM<EOR>\n"
      "<CALL:6>DL1ABC<CALL:6>DL1ABC<EOR>\n";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
    asked.clear();
    const Annotated a = Annotate(log, options, piece);
    EXPECT_EQ(a.out,
              "<EOH>\n"
              "<CALL:6>DL1ABC<GRIDSQUARE:6>JO62QM<DISTANCE:7>383.796<DXCC:3>230<CQZ:2>14<ITUZ:2>28"
              "<CONT:2>EU<EOR>\n"
              "<call:6>dl1abc<cqz:2>15<ITUZ:2>28<CONT:2>EU<EOR>\n"
              "<CALL:8>K1ABC/MM<EOR>\n"
              "<GRIDSQUARE:6>JO62QM<DISTANCE:7>383.796<EOR>\n"
              "<CALL:6>DL1ABC<DISTANCE:7>383.796<GRIDSQUARE:6>JO62QM<DXCC:3>230<CQZ:2>14<ITUZ:2>28"
              "<CONT:2>EU<EOR>\n"
              "<CALL:6>DL1ABC<CALL:6>DL1ABC<EOR>\n")
        << "in pieces of " << piece;
    EXPECT_EQ(SummaryText(a.tally, true),
              "6 records read: 3 DISTANCE written, 0 kept, 3 without positions, 0 not readable; "
              "countries added to 3, 1 call without a country");
    EXPECT_EQ(asked, (std::vector<std::string>{"DL1ABC", "dl1abc", "K1ABC/MM", "DL1ABC"}));
  }
}

// Random well-formed logs: fields of every kind in any case, UTF-8 data counted in characters or
// in bytes, blanks and line ends between; every byte comes back and every record with two
// positions gets its DISTANCE.
TEST(Annotation, RandomLogsKeepEveryByte) {
  std::mt19937_64 random(21);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const char* const kTexts[] = {"Jürgen", "Zoë <3", "73", "Søren, Århus", "a\r\nb", "<EOR>", ""};
  const char* const kBetween[] = {" ", "", "\n", "\r\n", "  \t"};
  for (int log = 0; log < 200; ++log) {
    std::string input = pick(2) ? "" : "a header\n<ADIF_VER:5>3.1.4 <EOH>\n";
    int withPositions = 0;
    const int records = 1 + static_cast<int>(pick(40));
    for (int r = 0; r < records; ++r) {
      bool own = false, contacted = false;
      for (int f = static_cast<int>(pick(8)); f >= 0; --f) {
        std::string name, data;
        switch (pick(4)) {
          case 0:
            name = pick(2) ? "MY_GRIDSQUARE" : "my_gridsquare";
            data = orvalgrid::testing::RandomGridLocator(random, 4 + 2 * static_cast<int>(pick(2)));
            if (own) continue;
            own = true;
            break;
          case 1:
            name = pick(2) ? "GRIDSQUARE" : "GridSquare";
            data =
                orvalgrid::testing::RandomGridLocator(random, 2 * (1 + static_cast<int>(pick(4))));
            if (contacted) continue;
            contacted = true;
            break;
          default:
            name = pick(2) ? "COMMENT" : "APP_TEST_NOTE";
            data = kTexts[pick(std::size(kTexts))];
        }
        // Characters or bytes: a UTF-8 character counts once, or once for each of its bytes.
        const std::size_t length =
            pick(2) ? data.size()
                    : static_cast<std::size_t>(std::count_if(data.begin(), data.end(), [](char c) {
                        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                      }));
        input += "<" + name + ":" + std::to_string(length) + (pick(3) ? "" : ":S") + ">" + data +
                 kBetween[pick(std::size(kBetween))];
      }
      input += pick(2) ? "<EOR>\n" : "<eor>\r\n";
      withPositions += own && contacted;
    }
    const Annotated a = Annotate(input, Options(nullptr, false), 1 + pick(300));
    ASSERT_EQ(WithoutDistances(a.out), input) << input;
    ASSERT_EQ(a.messages, "") << input;
    ASSERT_EQ(a.tally.read, static_cast<std::uint64_t>(records));
    ASSERT_EQ(a.tally.written, static_cast<std::uint64_t>(withPositions)) << input;
  }
}

// A field longer than a record is held is passed on in parts, and its record still gets its
// DISTANCE; no chunk holds much more than a mebibyte or two.
TEST(Annotation, PassesALongFieldThroughInParts) {
  const std::string comment(5 << 20, 'x');
  const std::string input = "<CALL:4>W1AW <COMMENT:" + std::to_string(comment.size()) + ">" +
                            comment + " <GRIDSQUARE:6>KN23SW <MY_GRIDSQUARE:6>JO92LA <EOR>\n";
  const Annotated a = Annotate(input, Options(nullptr, false), 1 << 16);
  EXPECT_EQ(a.out, input.substr(0, input.size() - 6) + "<DISTANCE:8>1022.592<EOR>\n");
  EXPECT_LE(a.largestChunk, std::size_t{3} << 20);
  EXPECT_EQ(a.tally.written, 1u);
}

// A record longer than a mebibyte is handed on in parts as it is read: with overwrite, a
// DISTANCE in a part already handed on stays as it was, and the record counts as kept; one in
// the record's last part is replaced.
TEST(Annotation, OverwritesADistanceOnlyInALongRecordsLastPart) {
  const std::string comment = "<COMMENT:" + std::to_string(3 << 20) + ">" +
                              std::string(3 << 20, 'x') + " <GRIDSQUARE:6>KN23SW ";
  const std::string early =
      "<CALL:4>W1AW <DISTANCE:3>123 " + comment + "<MY_GRIDSQUARE:6>JO92LA <EOR>\n";
  const Annotated kept = Annotate(early, Options(nullptr, true), 1 << 16);
  EXPECT_EQ(kept.out, early);
  EXPECT_EQ(kept.tally.kept, 1u);
  EXPECT_EQ(kept.tally.written, 0u);

  const std::string late =
      "<CALL:4>W1AW " + comment + "<DISTANCE:3>123 <MY_GRIDSQUARE:6>JO92LA <EOR>\n";
  const Annotated replaced = Annotate(late, Options(nullptr, true), 1 << 16);
  std::string expected = late;
  expected.replace(expected.find("<DISTANCE:3>123"), 15, "<DISTANCE:8>1022.592");
  EXPECT_EQ(replaced.out, expected);
  EXPECT_EQ(replaced.tally.written, 1u);
}

// Two six-character grids give the window's QRB text, and its long path, exactly.
TEST(DistanceSpecifier, IsTheWindowsTextForSixCharacterGrids) {
  std::mt19937_64 random(23);
  for (int i = 0; i < 20000; ++i) {
    const std::string a = orvalgrid::testing::RandomLocator(random),
                      b = orvalgrid::testing::RandomLocator(random);
    LabelTexts labels;
    const Calculation c = Recalculate(a, b, labels);
    const Station own = std::get<Station>(StationOfLocator(a, "")),
                  contacted = std::get<Station>(StationOfLocator(b, ""));
    const std::string km = labels[kDistance]->substr(0, labels[kDistance]->size() - 3);
    ASSERT_EQ(DistanceSpecifier(own, contacted, false),
              "<DISTANCE:" + std::to_string(km.size()) + ">" + km);
    const std::string longPath = LongPath(c, Unit::kKilometres).distance;
    const std::string lp = longPath.substr(0, longPath.size() - 3);
    ASSERT_EQ(DistanceSpecifier(own, contacted, true),
              "<DISTANCE:" + std::to_string(lp.size()) + ">" + lp);
  }
}

TEST(ParseLocation, ReadsAdifsForm) {
  const struct {
    const char* text;
    Axis axis;
    const char* degrees;  // empty: not one
  } rows[] = {
      {"N052 01.250", Axis::kLatitude, "52.020833"},
      {"s033 51.000", Axis::kLatitude, "-33.850000"},
      {"W072 43.600", Axis::kLongitude, "-72.726667"},
      {"E180 00.000", Axis::kLongitude, "180.000000"},
      {"N090 00.000", Axis::kLatitude, "90.000000"},
      {"N090 00.001", Axis::kLatitude, ""},
      {"E052 01.250", Axis::kLatitude, ""},
      {"N52 1.25", Axis::kLatitude, ""},
      {"N052 60.000", Axis::kLatitude, ""},
      {"N052 01,250", Axis::kLatitude, ""},
      {"N052 01.250 ", Axis::kLatitude, ""},
  };
  for (const auto& row : rows) {
    const auto parsed = ParseLocation(row.text, row.axis);
    if (*row.degrees == '\0') {
      EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << row.text;
    } else {
      ASSERT_TRUE(std::holds_alternative<ExactDegrees>(parsed)) << row.text;
      EXPECT_EQ(SixDecimals(std::get<ExactDegrees>(parsed)), row.degrees);
    }
  }
  EXPECT_EQ(std::get<std::string>(ParseLocation("N52 1.25", Axis::kLatitude)),
            "'N52 1.25' is not a latitude: N or S, degrees 000 to 090, a blank, minutes 00.000 "
            "to 59.999");
}

}  // namespace
}  // namespace orvalgrid::adif
