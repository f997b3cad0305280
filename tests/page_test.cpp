// The web page's state without a browser: what its script sees after each call.
#include "web/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "adif/annotate.h"
#include "adif/station.h"
#include "calc/pass.h"

namespace orvalgrid {
namespace {

// The six texts the window's pass writes for two locators.
std::array<std::string, kLabelCount> PassResults(std::string_view locator1,
                                                 std::string_view locator2) {
  LabelTexts labels;
  Recalculate(locator1, locator2, labels);
  std::array<std::string, kLabelCount> texts;
  for (int i = 0; i < kLabelCount; ++i) texts[i] = labels[i].value_or("");
  return texts;
}

// A request as a line: "beep 1", "report -1 Invalid input value. ...".
std::vector<std::string> Requests(const PageState& state) {
  std::vector<std::string> lines;
  for (const PageRequest& r : state.requests) {
    lines.push_back(std::string(kRequestNames[r.kind]) + " " + std::to_string(r.field) +
                    (r.text.empty() ? "" : " " + r.text));
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(Page, FieldsResultsAndRequests) {
  Page page;
  page.Field(0).FocusArrived(false);
  page.Field(0).Type(u"jo92la");
  page.Field(0).Press(FieldKey::kTab, false, false);
  PageState state = page.State();
  EXPECT_EQ(state.fields[0].text, "JO92LA");
  EXPECT_EQ(state.fields[0].typed, "JO92LA");
  EXPECT_EQ(std::pair(state.fields[0].start, state.fields[0].end), std::pair(6, 6));
  EXPECT_EQ(state.fields[1].text, "______");
  EXPECT_EQ(state.fields[1].typed, "");
  EXPECT_EQ(std::pair(state.fields[1].start, state.fields[1].end), std::pair(0, 1));
  EXPECT_EQ(state.results,
            (std::array<std::string, kLabelCount>{"52* 1'", "18* 57'", "", "", "", ""}));
  EXPECT_EQ(Requests(state), Lines{"focus 1"}) << "Tab moves on to the second field";
  page.Field(1).FocusArrived(false);
  page.Field(1).Type(u"kn23s1w");  // the digit is refused where a letter goes
  state = page.State();
  EXPECT_EQ(state.results, PassResults("JO92LA", "KN23SW"));
  EXPECT_EQ(Requests(state), Lines{"beep 1"});

  // Leaving an incomplete field for the other: the focus back, one report, the other not entered.
  page.Field(1).Press(FieldKey::kEnd, false, false);
  page.Field(1).Press(FieldKey::kBackspace, false, false);
  page.State();
  page.Field(0).FocusArrived(true);
  EXPECT_EQ(Requests(page.State()),
            (Lines{"beep 1", "focus 1",
                   "report -1 Invalid input value.  Use escape key to abandon changes."}));
  // A copy hands the selection to the script for the clipboard.
  page.Field(1).Run(FieldCommand::kSelectAll);
  page.Field(1).Run(FieldCommand::kCopy);
  EXPECT_EQ(Requests(page.State()), Lines{"clipboard 1 KN23S_"});
  // A paste goes through the mask.
  page.SetClipboard(u"kn23sw");
  page.Field(1).Run(FieldCommand::kSelectAll);
  page.Field(1).Run(FieldCommand::kPaste);
  EXPECT_EQ(page.State().fields[1].text, "KN23SW");
}

// The script names the browser's keys, input types and commands; the page decides what they are
// to the field. A text kept from before is set only if the field could hold it; a letter beyond
// ASCII reaches the script as UTF-8.
TEST(Page, KeysCommandsAndKeptTextsByName) {
  Page page;
  page.Field(0).FocusArrived(false);
  page.Field(0).Type(u"jo92la");
  EXPECT_EQ(page.PressKey(0, "Home", false, false), 1);
  EXPECT_EQ(page.PressKey(0, "deleteContentForward", false, false), 1);
  EXPECT_EQ(page.PressKey(0, "Enter", false, false), -1);  // typed text, not a field's key
  EXPECT_EQ(page.PressKey(0, "F2", false, false), -1);
  const PageState state = page.State();
  EXPECT_EQ(state.fields[0].text, "_O92LA");
  EXPECT_EQ(state.fields[0].typed, "O92LA");
  page.RunCommand(0, "selectAll");
  page.RunCommand(0, "copy");
  EXPECT_EQ(Requests(page.State()), Lines{"clipboard 0 _O92LA"});

  const struct {
    std::u16string kept;
    const char* shown;  // the field's text after it, as the script gets it
  } rows[] = {
      {u"KN23__", "KN23__"},           {u"KN23SWX", "KN23__"},  // too long
      {u"KN2S__", "KN23__"},                                    // a letter where a digit goes
      {u"kn23__", "KN23__"},                                    // not as the field keeps it
      {u"\u00c9N23__", "\u00c9N23__"},  // a letter of the code page, in UTF-8
  };
  for (const auto& row : rows) {
    page.Restore(1, row.kept);
    EXPECT_EQ(page.State().fields[1].text, row.shown);
  }
}

TEST(Page, PairInAUnitWithItsLongPath) {
  const auto has = [](const PairView& pair, const char* caption, const char* text) {
    return std::count(pair.rows.begin(), pair.rows.end(),
                      std::array<std::string, 2>{caption, text}) == 1;
  };
  const PairView pair = PairOf("jo92la45", "kn23", Unit::kStatuteMiles);
  EXPECT_TRUE(has(pair, "QRB", "651.7496 mi"));
  EXPECT_TRUE(has(pair, "QRB LP", "24217.94 mi"));
  EXPECT_TRUE(has(pair, "Centres", "true centres of the cells"));
  EXPECT_EQ(pair.problems, Lines{});
  const PairView wrong = PairOf("JO92LA", "KN2", Unit::kKilometres);
  ASSERT_EQ(wrong.problems.size(), 1u);
  EXPECT_EQ(wrong.problems[0].rfind("'KN2' is not a", 0), 0u);
  const MapView map = PairMap("jo92la", "kn23sw", Unit::kKilometres, 1766000000, 640);
  EXPECT_NE(map.svg.find(">Great-circle map from JO92LA to KN23SW</title>"), std::string::npos);
  // The caption is the page's text, not the picture's.
  EXPECT_EQ(map.caption,
            (Lines{"JO92LA to KN23SW: QRB 1022.592 km, bearing 148.9*",
                   "Grey line: night at 2025-12-17 19:33 UTC",
                   "Sun: JO92LA rises 06:48, sets 14:33; KN23SW rises 05:47, sets 14:41 UTC",
                   "Next common grey line: 2025-12-18 14:42-15:14 UTC"}));
  EXPECT_EQ(map.svg.find(">JO92LA to KN23SW: QRB"), std::string::npos);
  // The sun and the moon under the pair, the tool's lines (--sun, --moon) for the same time.
  const AlmanacView almanac = PairAlmanac("jo92la", "KN23SW", 1797525600);  // 2026-12-17 16:40
  ASSERT_EQ(almanac.sun.size(), 5u);
  EXPECT_EQ(almanac.sun[0], (std::array<std::string, 2>{"Sunrise 1", "06:48 UTC"}));
  EXPECT_EQ(almanac.sun[4], (std::array<std::string, 2>{"Grey line", "14:41-15:14"}));
  ASSERT_EQ(almanac.moon.size(), 7u);
  EXPECT_EQ(almanac.moon[0],
            (std::array<std::string, 2>{"Moon 1", "azimuth 174.1*, elevation 40.5*"}));
  EXPECT_EQ(almanac.moon[6], (std::array<std::string, 2>{"Moon window", "10:40-23:00"}));
  EXPECT_TRUE(PairAlmanac("JO92LA", "KN2", 1797525600).sun.empty());
  EXPECT_TRUE(PairAlmanac("", "KN23", 1797525600).moon.empty());
  // No pair while either side is empty: no rows, no problems.
  for (const auto& [from, to] :
       {std::pair{"", ""}, std::pair{"JO92LA", ""}, std::pair{"", "KN2"}}) {
    const PairView none = PairOf(from, to, Unit::kKilometres);
    EXPECT_TRUE(none.rows.empty() && none.problems.empty()) << from << " " << to;
  }
}

// However narrow the map is shown (a phone's 320 CSS pixels, or less), no text in it is smaller
// than 11 CSS pixels.
TEST(Page, MapTextsAreLegibleAtAnyWidth) {
  for (const int width : {200, 320, 640, 1000}) {
    const std::string svg = PairMap("jo92la", "kn23sw", Unit::kKilometres, 1766000000, width).svg;
    double smallest = 1e9;
    for (std::size_t at = svg.find("font-size=\""); at != std::string::npos;
         at = svg.find("font-size=\"", at + 1)) {
      smallest = std::min(smallest, std::stod(svg.substr(at + 11)));
    }
    EXPECT_GE(smallest, kSmallestMapText) << width << " pixels wide";
  }
}

TEST(Page, LogAnnotatedInMemory) {
  const std::string log =
      "header<EOH>\n<CALL:5>SP2XX<GRIDSQUARE:6>KN23SW<MY_GRIDSQUARE:6>JO92LA<EOR>\n"
      "<CALL:4>W1AW<EOR>\n";
  const AnnotatedLog annotated = AnnotateLogBytes(log, "");
  EXPECT_EQ(annotated.bytes,
            "header<EOH>\n<CALL:5>SP2XX<GRIDSQUARE:6>KN23SW<MY_GRIDSQUARE:6>JO92LA"
            "<DISTANCE:8>1022.592<EOR>\n<CALL:4>W1AW<EOR>\n");
  EXPECT_EQ(annotated.summary,
            "2 records read: 1 DISTANCE written, 0 kept, 1 without positions, 0 not readable");
  EXPECT_EQ(annotated.messages, "");
  const AnnotatedLog refused = AnnotateLogBytes(log, "JO9");
  EXPECT_EQ(refused.bytes, "");
  EXPECT_EQ(refused.summary, "");
  EXPECT_NE(refused.messages.find("'JO9' is not a locator"), std::string::npos) << refused.messages;
  // The reading told as it goes, up to the whole log.
  std::vector<std::size_t> told;
  AnnotateLogBytes(log, "", [&](std::size_t read) { told.push_back(read); });
  ASSERT_FALSE(told.empty());
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_EQ(told.back(), log.size());
  // A contest log opened as a station log is named as one, with nothing to hand back.
  const AnnotatedLog contest = AnnotateLogBytes("[REG1TEST;1]\r\nPCall=OZ1FDJ\r\n", "");
  EXPECT_EQ(contest.messages, kContestLogNotice);
  EXPECT_EQ(contest.summary, "");
  EXPECT_EQ(contest.bytes, "");
}

// The log's grid squares as the tool counts them, its map centred on my locator where it is one,
// else on the first record's own station.
TEST(Page, GridSquaresOfALog) {
  const std::string log =
      "<EOH><GRIDSQUARE:6>KN23SW<BAND:2>2m<MY_GRIDSQUARE:6>JO92LA<LOTW_QSL_RCVD:1>Y<EOR>\n"
      "<GRIDSQUARE:4>KN24<BAND:2>7m<EOR>\n";
  const GridsView mine = GridsOfLog(log, "", 400);
  EXPECT_EQ(mine.bands, (std::vector<grids::BandRow>{{"2m", "1", "1", "100"}}));
  EXPECT_EQ(mine.messages, "record 2 (byte 100): BAND: '7m' is not a band of ADIF's table\n");
  EXPECT_EQ(mine.summary, std::vector<std::string>{"2 records read: 1 counted, 0 without a "
                                                   "square, 0 without a band, 1 not readable; "
                                                   "made from JO92 (1)"});
  EXPECT_EQ(mine.map.caption, std::vector<std::string>{"JO92LA: 1 square worked on all bands, 1 "
                                                       "confirmed"});
  EXPECT_NE(mine.map.svg.find("width=\"400\""), std::string::npos);
  EXPECT_EQ(GridsOfLog(log, "KN23sw", 400).map.caption[0].substr(0, 7), "KN23SW:");
  EXPECT_EQ(GridsOfLog(log, "JO9", 400).map.caption[0].substr(0, 7), "JO92LA:");
  EXPECT_EQ(GridsOfLog("<GRIDSQUARE:4>KN24<BAND:2>2m<EOR>", "", 400).map.svg, "");
}

}  // namespace
}  // namespace orvalgrid
