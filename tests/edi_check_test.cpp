// EDI contest logs checked and written again by the distance rule: the REG1TEST standard's
// example log, each convention of the points, and every line that cannot be checked.
#include "edi/edi_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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
      // Lines that cannot be checked are named, never guessed; a record without its last empty
      // fields is read.
      {Log(kOwn, std::string(kNear).substr(0, 39) + "JO65E;6;;;;\r\n" + kFar + "396\r\n" +
                     std::string(kFar).substr(0, 45) + "\r\n"),
       {"line 7: OZ9SIG: 'JO65E' is not a six-character locator",
        "line 9: a QSO record of 10 fields, where 15 are"},
       "3 QSOs: 1 agree, 0 differ, 0 without points, 2 not understood; CQSOP claimed nothing, "
       "rule 396"},
      // Found by fuzzing: a multiplier no band has overflowed the points. A header value the
      // points depend on is named once, on its own line.
      {Log(std::string(kOwn) + "CQSOs=1;999999999999999999\r\n", std::string(kNear) + "6;;;;\r\n"),
       {"line 4: the band multiplier (CQSOs) '999999999999999999' is not a whole number from 1 "
        "to 1000"},
       "1 QSO: 0 agree, 0 differ, 0 without points, 1 not understood; CQSOP claimed nothing, "
       "rule 0"},
      {Log("", std::string(kNear) + "6;;;;\r\n" + kFar + "396;;;;\r\n"),
       {"line 6: no own locator (PWWLo) before the QSO records"},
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

std::string AsSent(const std::string& name) {
  std::ifstream file(ORVALGRID_EDI_FIXTURES "/as_sent/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Logs as entrants send them, each a shape seen in a season's real logs: read and scored, what
// the rule cannot score named once and 0 points, and the rewritten totals the sums of the
// rewritten lines.
TEST(EdiCheck, ReadsLogsAsEntrantsSendThem) {
  const struct {
    const char* name;
    std::vector<std::string> findings;
    std::string summary;
    std::vector<std::pair<std::string, std::string>> rewritten;  // the log's bytes, but for these
    std::string notice = {};
  } rows[] = {
      {"comments_first.edi",  // a blank line and a mail robot's comments before the first line
       {},
       "2 QSOs: 2 agree, 0 differ, 0 without points; CQSOP claimed 402, rule 402",
       {}},
      {"letter_i_for_one.edi",
       {},
       "2 QSOs: 2 agree, 0 differ, 0 without points; CQSOP claimed 402, rule 402",
       {},
       "the log begins with [REGITEST;1]: read as [REG1TEST;1]"},
      // Keys in lower case with blanks around "=", [QSORecords] without its count, records
      // without their last empty fields, the last line without its end.
      {"header_as_typed.edi",
       {"line 5: CQSOP: claimed 403, rule 402"},
       "2 QSOs: 2 agree, 0 differ, 0 without points; CQSOP claimed 403, rule 402",
       {{"cqsop = 403", "cqsop = 402"}},
       "the log begins with [reg1test;1]: read as [REG1TEST;1]"},
      {"qsos_outside_their_section.edi",
       {"line 9: a QSO record outside [QSORecords]", "line 10: a QSO record outside [QSORecords]",
        "line 6: CQSOP: claimed 402, rule 0", "line 7: CToSc: claimed 402, rule 0"},
       "2 QSOs: 0 agree, 0 differ, 0 without points, 2 not understood; CQSOP claimed 402, rule 0",
       {{"CQSOP=402", "CQSOP=0"},
        {"CToSc=402", "CToSc=0"},
        {"JO65ER;6;", "JO65ER;0;"},
        {"JO42LT;396;N", "JO42LT;0;N"}}},
      // Named once on its own line, not again for each QSO.
      {"own_locator_unreadable.edi",
       {"line 4: the own locator (PWWLo) 'JO65F' is not a six-character locator",
        "line 6: CQSOP: claimed 402, rule 0", "line 7: CToSc: claimed 402, rule 0"},
       "2 QSOs: 0 agree, 0 differ, 0 without points, 2 not understood; CQSOP claimed 402, rule 0",
       {{"CQSOP=402", "CQSOP=0"},
        {"CToSc=402", "CToSc=0"},
        {"JO65ER;6;", "JO65ER;0;"},
        {"JO42LT;396;", "JO42LT;0;"}}},
      // Its claim stays out of the total: 0 points in the file, as in the sum.
      {"qso_unscorable.edi",
       {"line 13: DL5BBF: 'JO42L' is not a six-character locator",
        "line 6: CQSOP: claimed 402, rule 6", "line 7: CToSc: claimed 402, rule 6",
        "line 8: CODXC: claimed DL5BBF;JO42LT;396, rule OZ9SIG;JO65ER;6"},
       "2 QSOs: 1 agree, 0 differ, 0 without points, 1 not understood; CQSOP claimed 402, rule 6",
       {{"CQSOP=402", "CQSOP=6"},
        {"CToSc=402", "CToSc=6"},
        {"CODXC=DL5BBF;JO42LT;396", "CODXC=OZ9SIG;JO65ER;6"},
        {"JO42L;396;", "JO42L;0;"}}},
  };
  for (const auto& row : rows) {
    const std::string log = AsSent(row.name);
    const Checked checked = Check(log);
    EXPECT_EQ(checked.findings, row.findings) << row.name;
    EXPECT_EQ(checked.summary, row.summary) << row.name;
    std::string expected = log;
    for (const auto& [from, to] : row.rewritten) {
      ASSERT_NE(expected.find(from), std::string::npos) << row.name << ": " << from;
      expected.replace(expected.find(from), from.size(), to);
    }
    const ContestLogView view = CheckContestLog(log);
    EXPECT_EQ(view.bytes, expected) << row.name;
    EXPECT_EQ(view.problems.rfind(row.notice, 0), 0u) << row.name << ": " << view.problems;
    // Written again, the log checks clean but for what cannot be scored.
    const Checked again = Check(view.bytes);
    for (const std::string& finding : again.findings) {
      EXPECT_EQ(finding.find("claimed"), std::string::npos) << row.name << ": " << finding;
    }
  }
  // Anything else before the first line is still no contest log.
  EXPECT_EQ(CheckContestLog("\r\n# a comment\r\nPCall=OZ1FDJ\r\n").problems,
            "not a contest log: it begins with 'PCall=OZ1FDJ', not [REG1TEST;1]");
  EXPECT_EQ(CheckContestLog("\r\n# a comment\r\n").problems,
            "not a contest log: it has no [REG1TEST;1] line");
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
