// EDI contest logs checked and written again by the distance rule: the REG1TEST standard's
// example log, each convention of the points, and every line that cannot be checked.
#include "edi/edi_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvalgrid {
namespace {

struct Checked {
  std::vector<std::string> findings;  // the lines', then the totals'
  std::string summary;
};

Checked Check(std::string_view log) {
  EdiCheck check;
  Checked checked;
  ForEachLine(log, [&](std::string_view line, bool) {
    if (const std::optional<EdiFinding> finding = check.Line(line).finding)
      checked.findings.push_back(finding->Text());
  });
  for (const EdiFinding& finding : check.Totals()) checked.findings.push_back(finding.Text());
  checked.summary = check.Summary();
  return checked;
}

// The log written again, as the tool and the page write it.
std::string Rewritten(std::string_view log) { return CheckContestLog(log).bytes; }

std::string Example() {
  std::ifstream file(ORVALGRID_EDI_FIXTURES "/reg1test_example.edi", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(EdiCheck, FindsTheStandardsExampleRight) {
  const std::string example = Example();
  ASSERT_FALSE(example.empty());
  const Checked checked = Check(example);
  EXPECT_EQ(checked.findings, std::vector<std::string>{});
  EXPECT_EQ(checked.summary,
            "26 QSOs: 24 agree, 0 differ, 2 without points; CQSOP claimed 11579, rule 11579");
  EXPECT_EQ(Rewritten(example), example);
}

// A small log from JO65FR: the header's lines given, then the QSO records.
std::string Log(const std::string& header, const std::string& qsos) {
  return "[REG1TEST;1]\r\nPCall=OZ1FDJ\r\n" + header +
         "[Remarks]\r\nCQSOP=1\r\n[QSORecords;2]\r\n" + qsos + "[END;OZ1FDJ]\r\n";
}
constexpr const char* kOwn = "PWWLo=JO65FR\r\n";
// JO65ER scores 6 and JO42LT 396 from JO65FR.
constexpr const char* kNear = "950318;1600;OZ9SIG;2;599;001;599;006;B;JO65ER;";
constexpr const char* kFar = "950318;1602;DL5BBF;2;549;002;599;023;C;JO42LT;";

TEST(EdiCheck, ChecksEachQsoAndTheTotals) {
  const struct {
    std::string log;
    std::vector<std::string> findings;
    std::string summary;
  } rows[] = {
      // Rounded, not truncated; the totals claimed as the logger summed them.
      {Log(std::string(kOwn) + "CQSOs=2;1\r\nCQSOP=403\r\nCToSc=403\r\nCODXC=DL5BBF;JO42LT;397\r\n",
           std::string(kNear) + "7;;;;\r\n" + kFar + "396;;;;\r\n"),
       {"line 11: OZ9SIG JO65ER: claimed 7, rule 6", "line 5: CQSOP: claimed 403, rule 402",
        "line 6: CToSc: claimed 403, rule 402",
        "line 7: CODXC: claimed DL5BBF;JO42LT;397, rule DL5BBF;JO42LT;396"},
       "2 QSOs: 1 agree, 1 differ, 0 without points; CQSOP claimed 403, rule 402"},
      // The band multiplier in every QSO's points.
      {Log(std::string(kOwn) + "CQSOs=2;4\r\nCQSOP=1608\r\nCToSc=1608\r\n",
           std::string(kNear) + "24;;;;\r\n" + kFar + "1584;;;;\r\n"),
       {},
       "2 QSOs: 2 agree, 0 differ, 0 without points; CQSOP claimed 1608, rule 1608"},
      // The bare kilometres, the multiplier applied in CToSc alone.
      {Log(std::string(kOwn) + "CQSOs=2;4\r\nCQSOP=402\r\nCToSc=1608\r\n",
           std::string(kNear) + "6;;;;\r\n" + kFar + "396;;;;\r\n"),
       {},
       "2 QSOs: 2 agree, 0 differ, 0 without points; CQSOP claimed 402, rule 402"},
      // A duplicate and an ERROR line score nothing; a claim for the duplicate differs.
      {Log(kOwn, std::string(kNear) + "6;;;;\r\n" + kNear + "6;;;;D\r\n" +
                     "950318;1703;ERROR;;;013;;;;;0;;;;\r\n"),
       {"line 8: OZ9SIG JO65ER: claimed 6, rule 0"},
       "3 QSOs: 1 agree, 1 differ, 1 without points; CQSOP claimed nothing, rule 6"},
      // Lines that cannot be checked are named, never guessed.
      {Log(kOwn, std::string(kNear).substr(0, 39) + "JO65E;6;;;;\r\n" + kFar + "396\r\n"),
       {"line 7: OZ9SIG: 'JO65E' is not a six-character locator",
        "line 8: a QSO record of 11 fields, where 15 are"},
       "2 QSOs: 0 agree, 0 differ, 0 without points, 2 not understood; CQSOP claimed nothing, "
       "rule 0"},
      // Found by fuzzing: a multiplier no band has overflowed the points.
      {Log(std::string(kOwn) + "CQSOs=1;999999999999999999\r\n", std::string(kNear) + "6;;;;\r\n"),
       {"line 8: OZ9SIG: the band multiplier (CQSOs) '999999999999999999' is not a whole number "
        "from 1 to 1000"},
       "1 QSO: 0 agree, 0 differ, 0 without points, 1 not understood; CQSOP claimed nothing, "
       "rule 0"},
      {Log("", std::string(kNear) + "6;;;;\r\n" + kFar + "396;;;;\r\n"),
       {"line 6: no own locator (PWWLo) before the QSO records", "line 7: DL5BBF: no own locator"},
       "2 QSOs: 0 agree, 0 differ, 0 without points, 2 not understood; CQSOP claimed nothing, "
       "rule 0"},
  };
  for (const auto& row : rows) {
    const Checked checked = Check(row.log);
    EXPECT_EQ(checked.findings, row.findings) << row.log;
    EXPECT_EQ(checked.summary, row.summary) << row.log;
  }
}

// Written again: the rule's points and totals, every other byte as it was, line ends and a byte
// order mark included.
TEST(EdiCheck, WritesTheLogAgainByTheRule) {
  const std::string log =
      Log(std::string(kOwn) + "CQSOs=2;1\r\nCQSOP=403\r\nCToSc=403\r\nCODXC=DL5BBF;JO42LT;397\r\n",
          std::string(kNear) + "7;N;N;N;\r\n" + kFar + "396;;;;\r\n");
  std::string expected = log;
  for (const auto& [from, to] :
       std::vector<std::pair<std::string, std::string>>{{"CQSOP=403", "CQSOP=402"},
                                                        {"CToSc=403", "CToSc=402"},
                                                        {"JO42LT;397", "JO42LT;396"},
                                                        {"JO65ER;7;", "JO65ER;6;"}}) {
    expected.replace(expected.find(from), from.size(), to);
  }
  EXPECT_EQ(Rewritten(log), expected);
  // The same with LF alone, and after a byte order mark.
  std::string lf = log, lfExpected = expected;
  std::erase(lf, '\r');
  std::erase(lfExpected, '\r');
  EXPECT_EQ(Rewritten(lf), lfExpected);
  EXPECT_EQ(Rewritten("\xEF\xBB\xBF" + log), "\xEF\xBB\xBF" + expected);
  // Code page 1252 in a call and a remark stays as it was; a message quotes it.
  std::string latin = log, latinExpected = expected;
  for (std::string* text : {&latin, &latinExpected}) {
    text->replace(text->find("[Remarks]\r\n"), 11,
                  "[Remarks]\r\nNice with the Aurora \xE0 19h.\r\n");
    text->replace(text->find("OZ9SIG"), 6, "OZ9S\xC9G");
  }
  EXPECT_EQ(Rewritten(latin), latinExpected);
  EXPECT_EQ(Check(latin).findings.front(), "line 12: 'OZ9S\\xC9G' JO65ER: claimed 7, rule 6");
  EXPECT_EQ(Check("\xEF\xBB\xBF" + lf).findings, Check(log).findings);
}

// In memory, as the page has it: the claims that differ apart, for its table.
TEST(EdiCheck, ChecksALogInMemory) {
  const std::string log =
      "[REG1TEST;1]\r\nPWWLo=JO65FR\r\nCQSOs=1;1\r\nCQSOP=7\r\n[QSORecords;1]\r\n"
      "950318;1600;OZ9SIG;2;599;001;599;006;B;JO65ER;7;N;N;N;";
  const ContestLogView checked = CheckContestLog(log);
  std::string corrected = log;
  corrected.replace(corrected.find("CQSOP=7"), 7, "CQSOP=6");
  corrected.replace(corrected.find("JO65ER;7"), 8, "JO65ER;6");
  EXPECT_EQ(checked.bytes, corrected);  // the last line without an end too
  ASSERT_EQ(checked.differing.size(), 2u);
  EXPECT_EQ(checked.differing[0].Text(), "line 6: OZ9SIG JO65ER: claimed 7, rule 6");
  EXPECT_EQ(checked.differing[1].Text(), "line 4: CQSOP: claimed 7, rule 6");
  EXPECT_EQ(checked.problems, "");
  EXPECT_EQ(checked.summary, "1 QSO: 0 agree, 1 differ, 0 without points; CQSOP claimed 7, rule 6");

  const ContestLogView refused = CheckContestLog("<CALL:5>DL1AB<EOR>");
  EXPECT_EQ(refused.bytes, "");
  EXPECT_EQ(refused.summary, "");
  EXPECT_EQ(refused.problems,
            "not a contest log: it begins with '<CALL:5>DL1AB<EOR>', not [REG1TEST;1]");
}

}  // namespace
}  // namespace orvalgrid
