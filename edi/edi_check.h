// An EDI contest log (the REG1TEST format of IARU Region 1) checked against the distance rule, a
// line at a time in bounded memory: every QSO's claimed points, and the header's totals (CQSOP,
// CToSc, CODXC).
//
// The log: "[REG1TEST;1]", header lines "KEY=value" (PWWLo the own locator, CQSOs=QSOs;band
// multiplier, CQSOP the QSO points, CToSc the total score, CODXC=call;WWL;km the best DX,
// CWWLs/CExcs/CDXCs=count;bonus;multiplier and their bonus totals CWWLB/CExcB/CDXCB), "[Remarks]"
// and free lines, "[QSORecords;N]", then a QSO a line of 15 fields:
// Date;Time;Call;Mode;Sent RST;Sent no.;Received RST;Received no.;Received exchange;
// Received WWL;QSO points;New exchange;New WWL;New DXCC;Duplicate, and perhaps "[END;...]".
// A QSO scores its ContestKilometres times the band multiplier, or the bare kilometres where the
// log applies the multiplier in CToSc alone (CToSc = CQSOP x multiplier); a duplicate ("D"), an
// "ERROR" line and a QSO without call or WWL score 0, and so does a QSO that the rule cannot score
// (its WWL not a locator, the log's own locator or band multiplier unreadable), which is named.
//
// Logs as entrants send them are read: blank lines, "#" comments and a byte order mark before the
// first line, "[REG1TEST;1]" in any case and with the letter I or l for a digit 1 (said once),
// header keys in any case with blanks around "=", sections in any case, "[QSORecords]" without
// its count, QSO records without their last empty fields, a last line without its end. A QSO
// record outside its section is named, and so is a line too long for one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/grid.h"

namespace orvalgrid {

// A claim the rule does not give, or a line that cannot be checked.
struct EdiFinding {
  int line = 0;
  bool differs = false;
  std::string subject;  // a QSO's call and WWL ("OZ9SIG JO65ER") or a total's key ("CQSOP")
  std::string claimed;  // with differs: the claim, and the rule's value
  std::string rule;
  std::string problem;  // else: what is wrong with the line

  // "line 23: OZ9SIG JO65ER: claimed 7, rule 6", "line 7: 'JO65E' is not ...".
  std::string Text() const;
};

// The header's totals that the rule sets.
enum class EdiTotal { kCQSOP, kCToSc, kCODXC };

// What a line of the log is to the rule.
struct EdiLine {
  std::optional<EdiFinding> finding;
  std::optional<long long> points;  // a QSO record's points by the rule, where it can be scored
  std::optional<EdiTotal> total;    // a header line of a total the rule sets
};

class EdiCheck {
 public:
  // The log's next line, without its end (a CR before it is taken as part of the end); cut: the
  // line was longer than a QSO record can be and comes cut short.
  EdiLine Line(std::string_view line, bool cut = false);
  // Whether the lines so far show that this is no contest log: the first line that is not blank
  // or a comment is not "[REG1TEST;1]".
  bool Refused() const { return !notALog_.empty(); }
  // After the last line: what makes the text no contest log ("not a contest log: it begins with
  // ..."), or empty for one.
  std::string NotALog() const;
  // What the log's reading says of its form, once, or empty: "the log begins with [REGITEST;1]:
  // read as [REG1TEST;1]".
  const std::string& Notice() const { return notice_; }
  int Lines() const { return line_; }  // taken so far
  // After the last line: the header's totals where they differ from the rule's.
  std::vector<EdiFinding> Totals() const;
  // After the last line: a total's value by the rule; none for CToSc where bonuses or
  // multipliers other than the band's make it, and for CODXC where no QSO scores.
  std::optional<std::string> RuleTotal(EdiTotal total) const;
  // "26 QSOs: 24 agree, 0 differ, 2 without points; CQSOP claimed 11579, rule 11579".
  std::string Summary() const;

  // The log written again by the rule takes two passes, the totals standing in the header
  // before the QSOs: whole is a check of the whole log, and this one takes the log's lines again,
  // each given here instead of to Line. Returns the line as the corrected log has it: a QSO
  // record's points and the header's CQSOP, CODXC and CToSc (where the rule sets them) by the
  // rule, all else as it was, its CR too; a line that cannot be checked as it was.
  std::string Rewrite(std::string_view line, const EdiCheck& whole);

 private:
  // The header's keys that the check reads, and what the log gives for each.
  enum Key {
    kPWWLo,
    kCQSOs,
    kCQSOP,
    kCToSc,
    kCODXC,
    kCWWLs,
    kCExcs,
    kCDXCs,
    kCWWLB,
    kCExcB,
    kCDXCB,
    kKeyCount
  };
  // Each total with its key.
  static constexpr std::pair<EdiTotal, Key> kTotalKeys[] = {
      {EdiTotal::kCQSOP, kCQSOP}, {EdiTotal::kCToSc, kCToSc}, {EdiTotal::kCODXC, kCODXC}};
  struct HeaderValue {
    int line = 0;  // 0: not given
    std::string text;
  };
  // A whole number in the key's value, its field'th (0, 1, 2) of those parted by ';'.
  std::optional<long long> Number(Key key, int field = 0) const;
  EdiLine TakeHeader(std::string_view line);
  EdiLine TakeQso(std::string_view line, bool cut);
  // A line before the log's first section: blank or a comment, else the log's tag or a refusal.
  void TakeFirst(std::string_view line, bool cut);
  // The band's, CQSOs' second field: 1 when the log gives none, none when it is not a whole
  // number a band could have.
  std::optional<long long> Multiplier() const;
  // Whether the log's QSO points are the bare kilometres, the band multiplier applied in CToSc
  // alone (CToSc = CQSOP x multiplier); else they are the kilometres times the multiplier.
  bool PointsAreBareKilometres() const;

  enum class Section { kHeader, kRemarks, kQsos, kEnd } section_ = Section::kHeader;
  int line_ = 0;
  bool begun_ = false;  // the log's tag read
  std::string notALog_;
  std::string notice_;
  std::array<HeaderValue, kKeyCount> header_;
  std::optional<GridCentre> own_;
  bool ownReported_ = false;  // a missing or wrong own locator, said once
  int qsos_ = 0, agree_ = 0, differ_ = 0, without_ = 0, problems_ = 0;
  long long points_ = 0;
  int bestKm_ = 0;
  std::string bestDx_;  // "OY9JD;IP62OA;1302"
};

// Each line of a text in memory handed to take(line, ended), without its LF (a CR stays), ended
// saying whether it had one.
template <class Take>
void ForEachLine(std::string_view text, Take&& take) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    take(text.substr(0, end), end != std::string_view::npos);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// A contest log written again by the rule, in the two passes that takes: every line checked
// first (Check), for the totals it claims; then every line again (Rewrite), corrected by them.
// The tool streams its log through both; the page's is in memory (CheckContestLog).
class ContestRewrite {
 public:
  // The first pass: what the line gives to say, if anything (a claim that differs, or what
  // cannot be checked). cut: as for EdiCheck::Line.
  std::optional<EdiFinding> Check(std::string_view line, bool cut = false) {
    return whole_.Line(line, cut).finding;
  }
  // The log checked so far: its refusal, notice, totals and summary.
  const EdiCheck& Checked() const { return whole_; }
  // The second pass: the line as the corrected log has it; a line cut short gives nothing, its
  // bytes going through as they were.
  std::string Rewrite(std::string_view line, bool cut = false) {
    if (!cut) return again_.Rewrite(line, whole_);
    again_.Line(line, true);
    return {};
  }

 private:
  EdiCheck whole_, again_;
};

// A contest log in memory checked and written again by the rule, as the tool does it: the
// corrected bytes, the claims that differ (the lines' in order, then the totals'), what cannot be
// checked (a line each), and the summary; a text that is not a contest log gives only the
// message that says so.
struct ContestLogView {
  std::string bytes;
  std::vector<EdiFinding> differing;
  std::string problems;
  std::string summary;
};
ContestLogView CheckContestLog(std::string_view log);

}  // namespace orvalgrid
