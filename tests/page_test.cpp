// The web page's state without a browser: what its script sees after each call.
#include "web/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "adif/annotate.h"
#include "adif/station.h"
#include "calc/pass.h"
#include "web/json_text.h"

namespace orvalgrid {
namespace {

// The six texts the window's pass writes for two locators, as the page's JSON lists them.
std::string ResultsJson(std::string_view locator1, std::string_view locator2) {
  LabelTexts labels;
  Recalculate(locator1, locator2, labels);
  std::string out = "\"results\":[";
  for (int i = 0; i < kLabelCount; ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, labels[i].value_or(""));
  }
  return out + "]";
}

TEST(Page, FieldsResultsAndRequests) {
  Page page;
  page.Field(0).FocusArrived(false);
  page.Field(0).Type(u"jo92la");
  page.Field(0).Press(FieldKey::kTab, false, false);
  EXPECT_EQ(page.State(),
            "{\"fields\":[{\"text\":\"JO92LA\",\"typed\":\"JO92LA\",\"start\":6,\"end\":6},"
            "{\"text\":\"______\",\"typed\":\"\",\"start\":0,\"end\":1}],"
            "\"results\":[\"52* 1'\",\"18* 57'\",\"\",\"\",\"\",\"\"],"
            "\"requests\":[{\"kind\":\"focus\",\"field\":1,\"text\":\"\"}]}")
      << "Tab moves on to the second field";
  page.Field(1).FocusArrived(false);
  page.Field(1).Type(u"kn23s1w");  // the digit is refused where a letter goes
  EXPECT_NE(page.State().find(ResultsJson("JO92LA", "KN23SW") +
                              ",\"requests\":[{\"kind\":\"beep\",\"field\":1,\"text\":\"\"}]"),
            std::string::npos);

  // Leaving an incomplete field for the other: the focus back, one report, the other not entered.
  page.Field(1).Press(FieldKey::kEnd, false, false);
  page.Field(1).Press(FieldKey::kBackspace, false, false);
  page.State();
  page.Field(0).FocusArrived(true);
  const std::string left = page.State();
  EXPECT_NE(
      left.find("\"requests\":[{\"kind\":\"beep\",\"field\":1,\"text\":\"\"},"
                "{\"kind\":\"focus\",\"field\":1,\"text\":\"\"},"
                "{\"kind\":\"report\",\"field\":-1,\"text\":\"Invalid input value.  Use escape key "
                "to abandon changes.\"}]"),
      std::string::npos)
      << left;
  // A copy hands the selection to the script for the clipboard.
  page.Field(1).Run(FieldCommand::kSelectAll);
  page.Field(1).Run(FieldCommand::kCopy);
  EXPECT_NE(page.State().find("{\"kind\":\"clipboard\",\"field\":1,\"text\":\"KN23S_\"}"),
            std::string::npos);
  // A paste goes through the mask.
  page.SetClipboard(u"kn23sw");
  page.Field(1).Run(FieldCommand::kSelectAll);
  page.Field(1).Run(FieldCommand::kPaste);
  EXPECT_NE(page.State().find("{\"text\":\"KN23SW\""), std::string::npos);
}

TEST(Page, JsonStringsAreEscaped) {
  std::string out;
  AppendJsonString(out, "a\"b\\c\n\x01'*");
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\u000a\\u0001'*\"");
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
  EXPECT_NE(page.State().find("{\"text\":\"_O92LA\",\"typed\":\"O92LA\""), std::string::npos);
  page.RunCommand(0, "selectAll");
  page.RunCommand(0, "copy");
  EXPECT_NE(page.State().find("{\"kind\":\"clipboard\",\"field\":0,\"text\":\"_O92LA\"}"),
            std::string::npos);

  const struct {
    std::u16string kept;
    const char* shown;  // the field's text after it, as the script gets it
  } rows[] = {
      {u"KN23__", "KN23__"},
      {u"KN23SWX", "KN23__"},  // too long
      {u"KN2S__", "KN23__"},   // a letter where a digit goes
      {u"kn23__", "KN23__"},   // not as the field keeps it
      {u"\u00c9N23__", "\u00c9N23__"},  // a letter of the code page
  };
  for (const auto& row : rows) {
    page.Restore(1, row.kept);
    const std::string state = page.State();
    EXPECT_NE(state.find("},{\"text\":\"" + std::string(row.shown) + "\""), std::string::npos)
        << state;
  }
}

TEST(Page, PairInAUnitWithItsLongPath) {
  const std::string json = PairJson("jo92la45", "kn23", Unit::kStatuteMiles);
  EXPECT_NE(json.find("[\"QRB\",\"651.7496 mi\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("[\"QRB LP\",\"24217.94 mi\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("[\"Centres\",\"true centres of the cells\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"problems\":[]"), std::string::npos) << json;
  EXPECT_NE(PairJson("JO92LA", "KN2", Unit::kKilometres).find("\"problems\":[\"'KN2' is not a"),
            std::string::npos);
  const std::string svg = PairSvg("jo92la", "kn23sw", Unit::kKilometres, 1766000000, 640);
  EXPECT_NE(svg.find(">Great-circle map from JO92LA to KN23SW</title>"),
            std::string::npos);
  // No pair while either side is empty: no rows, no problems.
  for (const auto& [from, to] : {std::pair{"", ""}, std::pair{"JO92LA", ""}, std::pair{"", "KN2"}}) {
    EXPECT_EQ(PairJson(from, to, Unit::kKilometres), "{\"rows\":[],\"problems\":[]}");
  }
}

// However narrow the map is shown (a phone's 320 CSS pixels, or less), no text in it is smaller
// than 11 CSS pixels.
TEST(Page, MapTextsAreLegibleAtAnyWidth) {
  for (const int width : {200, 320, 640, 1000}) {
    const std::string svg = PairSvg("jo92la", "kn23sw", Unit::kKilometres, 1766000000, width);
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
}

}  // namespace
}  // namespace orvalgrid
