/*
 * Scores a contest log line by line and sets the points and totals it claims beside those the rule
 * gives. Line is the one way in: it counts lines, follows the sections and hands each line to
 * TakeFirst, TakeHeader or TakeQso, which share the stored header values, the running points and
 * the counts. A QSO is scored from the header as read so far, so lines must come in the log's
 * order. Totals and RuleTotal hold for the whole log only after its last line. Rewriting therefore
 * takes a second pass, with the finished check of the first beside it.
 */
#include "edi/edi_check.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "calc/grid.h"
#include "calc/problem_text.h"
#include "edi/contest_distance.h"

namespace orvalgrid {
namespace {

// TakeHeader casts a name's index here to a Key, so the order must be that of Key; its
// static_assert checks only the count.
constexpr std::string_view kKeyNames[] = {"PWWLo", "CQSOs", "CQSOP", "CToSc", "CODXC", "CWWLs",
                                          "CExcs", "CDXCs", "CWWLB", "CExcB", "CDXCB"};

// The fields of a QSO record, by their places.
enum Field { kCall = 2, kWwl = 9, kPoints = 10, kDuplicate = 14, kFieldCount = 15 };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kErrorCall = "ERROR";
constexpr std::string_view kLogTag = "[REG1TEST;1]";
// Far more than any band's: a multiplier beyond it is no band's, and the points stay far from
// overflowing however many QSOs a log has.
constexpr long long kLargestMultiplier = 1000;

// Where a field begins in the text, by its place; npos past the last.
std::size_t FieldStart(std::string_view text, int place) {
  // Places count from 0: in "a;b;c" place 2 steps from 0 to 2 to 4. A field after a closing ';'
  // exists and is empty, its start being the text's size.
  std::size_t at = 0;
  for (int i = 0; i < place && at != std::string_view::npos; ++i) {
    at = text.find(';', at);
    if (at != std::string_view::npos) ++at;
  }
  return at;
}

// A field of the text, by its place; empty past the last.
std::string_view FieldOf(std::string_view text, int place) {
  const std::size_t start = FieldStart(text, place);
  if (start == std::string_view::npos) return {};
  // In the last field find gives npos, and npos less start is still a huge length, which substr
  // cuts to the text's end.
  return text.substr(start, text.find(';', start) - start);
}

int FieldCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), ';')) + 1;
}

constexpr std::string_view kBlanks = " \t";  // around a log's keys and values

// Whether text begins with the name, in any case ("[qsorecords;3]" begins with "[QSORecords").
bool BeginsWith(std::string_view text, std::string_view name) {
  return text.size() >= name.size() &&
         std::equal(name.begin(), name.end(), text.begin(),
                    [](char n, char t) { return UpperCase(n) == UpperCase(t); });
}

// Whether the line begins with the log's tag as entrants write it: in any case, and with the
// letter I or l for a digit 1 ("[REGITEST;1]", typed or written by hand).
bool BeginsWithTheTag(std::string_view line, std::string_view tag) {
  if (line.size() < tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    // Only the line's letter is raised to upper case, so the tag passed in must be in capitals
    // already.
    const char c = UpperCase(line[i]);
    if (c != tag[i] && !(tag[i] == '1' && (c == 'I' || c == 'L'))) return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  // from_chars takes a minus sign but no plus and no leading blank, and fails on overflow. The
  // test of its end refuses "12a", which it would otherwise read as 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Whether a line has a QSO record's form: a date, a time, and fields up to the points.
bool LooksLikeAQso(std::string_view line) {
  const std::string_view date = FieldOf(line, 0);
  return FieldCount(line) > kPoints && (date.size() == 6 || date.size() == 8) && AllDigits(date) &&
         FieldOf(line, 1).size() == 4 && AllDigits(FieldOf(line, 1));
}

// A six-character locator's true centre, any case; none for anything else.
std::optional<GridCentre> SixCharacterCentre(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  return CentreOf(text);
}

std::string Shown(std::string_view text) {
  // Blanks, control characters, an apostrophe or an empty text lead to Quoted. So does any byte
  // from 0x80 up, whether char is signed (then it is negative) or not.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c > ' ' && c < 0x7F && c != '\''; }) &&
                 !text.empty()
             ? std::string(text)
             : Quoted(text);
}

}  // namespace

std::string EdiFinding::Text() const {
  return "line " + std::to_string(line) + ": " +
         (differs ? subject + ": claimed " + claimed + ", rule " + rule : problem);
}

std::optional<long long> EdiCheck::Number(Key key, int field) const {
  return WholeNumber(FieldOf(header_[key].text, field));
}

std::optional<long long> EdiCheck::Multiplier() const {
  // A missing or empty multiplier counts as 1, so no value means one that is given but unusable,
  // which TakeHeader has named. In "CQSOs=25;3" the multiplier is 3.
  if (FieldOf(header_[kCQSOs].text, 1).empty()) return 1;
  const std::optional<long long> multiplier = Number(kCQSOs, 1);
  if (!multiplier || *multiplier < 1 || *multiplier > kLargestMultiplier) return std::nullopt;
  return multiplier;
}

// Tells from the claimed totals whether the log's QSO points leave the multiplier out. With
// multiplier 3, CQSOP 1000 and CToSc 3000 it is true, as 3000 / 3 = 1000, and a QSO of 140 km is
// then due 140 points, not 420. With a multiplier of 1 both readings agree, and false serves.
bool EdiCheck::PointsAreBareKilometres() const {
  const std::optional<long long> claimed = Number(kCQSOP), total = Number(kCToSc);
  const long long multiplier = Multiplier().value_or(1);
  return multiplier > 1 && claimed && total && *total % multiplier == 0 &&
         *total / multiplier == *claimed;
}

EdiLine EdiCheck::Line(std::string_view line, bool cut) {
  // The count goes up for every line, since findings name it. The mark must go before TakeFirst
  // sees the line, or the tag would not stand at its start.
  if (++line_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  // Left on, a carriage return would join the last field, and a duplicate's "D" would no longer
  // equal "D".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!begun_) {
    TakeFirst(line, cut);
    return {};
  }
  // A section name not known here leaves the current section in force.
  if (line.starts_with("[")) {
    if (BeginsWith(line, "[Remarks]")) section_ = Section::kRemarks;
    if (BeginsWith(line, "[QSORecords")) section_ = Section::kQsos;
    if (BeginsWith(line, "[END")) section_ = Section::kEnd;
    return {};
  }
  if (section_ == Section::kQsos) {
    // A cut line is taken as a QSO even when what is left of it is blank, so that it is counted
    // and named.
    return Trimmed(line, kBlanks).empty() && !cut ? EdiLine{} : TakeQso(line, cut);
  }
  if (!cut && LooksLikeAQso(line)) {  // its QSOs would go unscored, and unsaid
    ++qsos_;
    ++problems_;
    // The 0 points make Rewrite put a 0 in the record's points field, which LooksLikeAQso has made
    // sure is there.
    return {EdiFinding{line_, false, {}, {}, {}, "a QSO record outside [QSORecords]"}, 0, {}};
  }
  if (section_ == Section::kHeader && !cut) return TakeHeader(line);
  return {};
}

void EdiCheck::TakeFirst(std::string_view line, bool cut) {
  // After a refusal later lines change nothing, so the reason given stays that of the first line
  // that failed.
  if (Refused()) return;
  const std::string_view text = Trimmed(line, kBlanks);
  if (!cut && (text.empty() || text.starts_with("#"))) return;  // blank, or a robot's comment
  if (!BeginsWithTheTag(line, kLogTag)) {
    notALog_ =
        "not a contest log: it begins with " + Quoted(line) + ", not " + std::string(kLogTag);
    return;
  }
  begun_ = true;
  if (!line.starts_with(kLogTag)) {
    notice_ = "the log begins with " + Shown(line.substr(0, kLogTag.size())) + ": read as " +
              std::string(kLogTag);
  }
}

std::string EdiCheck::NotALog() const {
  if (begun_) return {};
  if (Refused()) return notALog_;
  return line_ == 0 ? "not a contest log: it is empty"
                    : "not a contest log: it has no " + std::string(kLogTag) + " line";
}

EdiLine EdiCheck::TakeHeader(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view name = Trimmed(line.substr(0, equals), kBlanks);
  static_assert(std::size(kKeyNames) == kKeyCount, "a name for each of the keys");
  const auto known = std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](auto key) {
    // Equal length and an equal beginning make an equal name in any case: "cqsop" is CQSOP,
    // "CQSOPs" is not.
    return key.size() == name.size() && BeginsWith(name, key);
  });
  if (known == std::end(kKeyNames)) return {};
  const auto key = static_cast<Key>(known - std::begin(kKeyNames));
  const std::string_view value = Trimmed(line.substr(equals + 1), kBlanks);
  // A repeated key replaces the earlier value. The line number, never 0 here, marks the key as
  // given for Totals and Summary. It is stored before the checks below because Multiplier reads it
  // from header_.
  header_[key] = {line_, std::string(value)};
  EdiLine taken;
  const auto problem = [&](std::string text) {
    taken.finding = EdiFinding{line_, false, {}, {}, {}, std::move(text)};
  };
  // A value the QSOs' points depend on is named once, where it stands.
  if (key == kPWWLo) {
    own_ = SixCharacterCentre(value);
    // Set when the locator is bad, so that TakeQso does not name the same fault again at the first
    // QSO.
    ownReported_ = !own_;
    if (!own_)
      problem("the own locator (PWWLo) " + Quoted(value) + " is not a six-character locator");
  }
  if (key == kCQSOs && !Multiplier()) {
    problem("the band multiplier (CQSOs) " + Quoted(FieldOf(value, 1)) +
            " is not a whole number from 1 to " + std::to_string(kLargestMultiplier));
  }
  // The total is passed on so that Rewrite knows this line's value is one to replace.
  for (const auto& [total, itsKey] : kTotalKeys) {
    if (itsKey == key) taken.total = total;
  }
  return taken;
}

EdiLine EdiCheck::TakeQso(std::string_view line, bool cut) {
  ++qsos_;
  const std::string_view call = FieldOf(line, kCall), wwl = FieldOf(line, kWwl);
  // A QSO the rule cannot score is 0 points, as a checker has it: named, unless what it lacks
  // was named already where the header gives it.
  const bool hasPoints = !cut && FieldCount(line) > kPoints;
  // An empty text counts the QSO as a problem without a finding. Points are given only where the
  // record has a field for them, as Rewrite would otherwise have no place to write.
  const auto problem = [&](std::string text) {
    ++problems_;
    EdiLine taken;
    if (hasPoints) taken.points = 0;
    if (!text.empty()) taken.finding = EdiFinding{line_, false, {}, {}, {}, std::move(text)};
    return taken;
  };
  if (cut) return problem("longer than a QSO record can be");
  if (!hasPoints) {
    return problem("a QSO record of " + std::to_string(FieldCount(line)) + " fields, where " +
                   std::to_string(kFieldCount) + " are");
  }
  // These records are worth 0 by rule and are no problem: they are compared with their claim like
  // the others. A record too short for the duplicate field reads it as empty and so is no
  // duplicate.
  const bool scores =
      FieldOf(line, kDuplicate) != "D" && call != kErrorCall && !call.empty() && !wwl.empty();
  int km = 0;
  if (scores) {
    if (!own_) {
      // The first QSO without an own locator names the lack; later ones are only counted.
      if (std::exchange(ownReported_, true)) return problem({});
      return problem("no own locator (PWWLo) before the QSO records");
    }
    if (!Multiplier()) return problem({});
    const std::optional<GridCentre> other = SixCharacterCentre(wwl);
    if (!other)
      return problem(Shown(call) + ": " + Quoted(wwl) + " is not a six-character locator");
    km = ContestKilometres(*own_, *other);
  }
  const long long rule = !scores ? 0 : PointsAreBareKilometres() ? km : km * *Multiplier();
  const std::string_view claimedText = FieldOf(line, kPoints);
  const std::optional<long long> claimed = WholeNumber(claimedText);
  points_ += rule;
  // Only a greater distance replaces the best, so of equal ones the first stays. The text is built
  // in the form RuleTotal compares with CODXC, as "DL1ABC;JO62QM;140".
  if (scores && km > bestKm_) {
    bestKm_ = km;
    bestDx_ = std::string(call) + ";" + std::string(wwl) + ";" + std::to_string(km);
  }
  EdiLine taken{std::nullopt, rule, std::nullopt};
  // A claim that is no number equals nothing, so an empty points field differs even where the rule
  // gives 0.
  if (claimed == rule) {
    ++(rule == 0 ? without_ : agree_);
  } else {
    ++differ_;
    taken.finding = EdiFinding{line_,
                               true,
                               Shown(call) + " " + Shown(wwl),
                               claimed ? std::to_string(*claimed) : Quoted(claimedText),
                               std::to_string(rule),
                               {}};
  }
  return taken;
}

std::optional<std::string> EdiCheck::RuleTotal(EdiTotal total) const {
  switch (total) {
    case EdiTotal::kCQSOP:
      return std::to_string(points_);
    case EdiTotal::kCODXC:
      if (bestDx_.empty()) return std::nullopt;
      return bestDx_;
    case EdiTotal::kCToSc:
      break;
  }
  // The total where nothing but the QSO points and the band multiplier make it.
  const auto neutral = [&](Key key, int field, long long value) {
    // A field that is missing or no whole number passes as neutral. "CWWLs=12;0;1" passes;
    // "CWWLs=12;500;1" does not, and the total is then left unjudged.
    return Number(key, field).value_or(value) == value;
  };
  if (!(neutral(kCWWLs, 1, 0) && neutral(kCWWLs, 2, 1) && neutral(kCExcs, 1, 0) &&
        neutral(kCExcs, 2, 1) && neutral(kCDXCs, 1, 0) && neutral(kCDXCs, 2, 1) &&
        neutral(kCWWLB, 0, 0) && neutral(kCExcB, 0, 0) && neutral(kCDXCB, 0, 0))) {
    return std::nullopt;
  }
  if (!Multiplier()) return std::nullopt;
  // Where the points are bare kilometres the multiplier is still to be applied; otherwise TakeQso
  // has put it into each QSO.
  return std::to_string(PointsAreBareKilometres() ? points_ * *Multiplier() : points_);
}

std::vector<EdiFinding> EdiCheck::Totals() const {
  std::vector<EdiFinding> findings;
  for (const auto& [total, key] : kTotalKeys) {
    const HeaderValue& given = header_[key];
    const std::optional<std::string> rule = RuleTotal(total);
    // Compared as text, so a claimed "0420" differs from "420".
    if (given.line == 0 || !rule || given.text == *rule) continue;
    findings.push_back(
        {given.line, true, std::string(kKeyNames[key]), Shown(given.text), *rule, {}});
  }
  return findings;
}

std::string EdiCheck::Rewrite(std::string_view line, const EdiCheck& whole) {
  // Line moves this check on, so Rewrite must be given every line from the first, in order. QSO
  // points come from this pass, but totals from whole, since they stand in the header before the
  // QSOs they sum.
  const EdiLine taken = Line(line);
  const bool cr = !line.empty() && line.back() == '\r';
  std::string written(line.substr(0, line.size() - (cr ? 1 : 0)));
  std::optional<std::string> value;
  std::size_t start = 0, length = 0;
  if (taken.points) {
    value = std::to_string(*taken.points);
    start = FieldStart(written, kPoints);
    length = written.find(';', start) - start;
  } else if (taken.total) {
    value = whole.RuleTotal(*taken.total);
    // The value alone: blanks around it stay as they were.
    start = written.find('=') + 1;
    const std::string_view after = std::string_view(written).substr(start);
    const std::string_view kept = Trimmed(after, kBlanks);
    // For "CToSc= 420 " the start moves past the blank and three characters are replaced. An empty
    // value has nothing to point at, so the new one goes at the line's end.
    start += kept.empty() ? after.size() : static_cast<std::size_t>(kept.data() - after.data());
    length = kept.size();
  }
  if (value) written.replace(start, length, *value);
  if (cr) written += '\r';
  return written;
}

std::string EdiCheck::Summary() const {
  // The four counts add up to the QSOs: each record is counted in exactly one of them.
  std::string summary = std::to_string(qsos_) + (qsos_ == 1 ? " QSO: " : " QSOs: ") +
                        std::to_string(agree_) + " agree, " + std::to_string(differ_) +
                        " differ, " + std::to_string(without_) + " without points";
  if (problems_ > 0) summary += ", " + std::to_string(problems_) + " not understood";
  return summary + "; CQSOP claimed " +
         (header_[kCQSOP].line == 0 ? std::string("nothing") : Shown(header_[kCQSOP].text)) +
         ", rule " + std::to_string(points_);
}

ContestLogView CheckContestLog(std::string_view log) {
  ContestLogView view;
  ContestRewrite rewrite;
  const EdiCheck& whole = rewrite.Checked();
  ForEachLine(log, [&](std::string_view line, bool) {
    if (whole.Refused()) return;
    if (std::optional<EdiFinding> finding = rewrite.Check(line)) {
      if (finding->differs) {
        view.differing.push_back(std::move(*finding));
      } else {
        view.problems += finding->Text() + "\n";
      }
    }
  });
  // Returned before the second pass, so a refused log yields no rewritten bytes.
  if (!whole.NotALog().empty()) return {{}, {}, whole.NotALog(), {}};
  if (!whole.Notice().empty()) view.problems = whole.Notice() + "\n" + view.problems;
  for (EdiFinding& finding : whole.Totals()) view.differing.push_back(std::move(finding));
  view.summary = whole.Summary();
  ForEachLine(log, [&](std::string_view line, bool ended) {
    view.bytes += rewrite.Rewrite(line);
    // A last line without a line end is written without one.
    if (ended) view.bytes += '\n';
  });
  return view;
}

}  // namespace orvalgrid
