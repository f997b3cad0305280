// The entry field's behaviour, key by key: scripts of user actions and what they must leave.
#include "field/locator_field.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orvalgrid {
namespace {

struct Outcome {
  std::string display;
  std::string text;
  int selectionStart;
  int selectionEnd;
  bool modified;
  int changes;
  int beeps;
  int errors;
  std::string clipboard;  // what the last copy or cut gave
};

// Runs a script of space-separated actions: a single character is typed; <tab> and <click:N>
// enter the field by keyboard or by a click on the left half of character N, <click-right:N> on
// its right half; <drag:A-B> presses at A, moves and releases at B; <bs>, <del>, <esc>, <enter>,
// <left>, <right>, <home>, <end> with s- (Shift) or c- (Ctrl) before the name; <copy>, <cut>,
// <paste:TEXT>, <all>, <set:TEXT> (Text by program); <leave> tries to Tab away, <lost> is a click
// into the other field. <sp> types a space.
Outcome Perform(const std::string& script, LocatorField& field) {
  Outcome o{};
  field.OnChange([&] {
    ++o.changes;
    EXPECT_EQ(field.DisplayText().size(), 6u) << "the new text is in place, six characters";
  });
  field.OnBeep([&] { ++o.beeps; });
  std::istringstream words(script);
  std::string w;
  while (words >> w) {
    const auto arg = [&] {  // the text after the colon, with <sp> for a space
      const std::string raw = w.substr(w.find(':') + 1, w.size() - w.find(':') - 2);
      std::string text;
      for (std::size_t i = 0; i < raw.size(); ++i) {
        const bool space = raw.compare(i, 4, "<sp>") == 0;
        text += space ? ' ' : raw[i];
        if (space) i += 3;
      }
      return text;
    };
    try {
      if (w.size() == 1)
        field.Type(static_cast<unsigned char>(w[0]));
      else if (w == "<sp>")
        field.Type(' ');
      else if (w == "<tab>")
        field.FocusIn(false);
      else if (w.rfind("<click", 0) == 0) {
        const int character = std::stoi(arg());
        const int boundary = character + (w.rfind("<click-right:", 0) == 0 ? 1 : 0);
        field.FocusIn(true);
        field.MousePress(character, boundary);
        field.MouseRelease(boundary);
      } else if (w.rfind("<drag:", 0) == 0) {
        const std::string range = arg();
        const int from = std::stoi(range), to = std::stoi(range.substr(range.find('-') + 1));
        field.MousePress(from, from);
        field.MouseMove((from + to) / 2);
        field.MouseRelease(to);
      } else if (w == "<bs>")
        field.Backspace();
      else if (w == "<del>")
        field.Delete();
      else if (w == "<esc>")
        field.Type(27);
      else if (w == "<enter>")
        field.Type(13);
      else if (w == "<left>")
        field.Left(false, false);
      else if (w == "<right>")
        field.Right(false, false);
      else if (w == "<s-left>")
        field.Left(true, false);
      else if (w == "<s-right>")
        field.Right(true, false);
      else if (w == "<c-left>")
        field.Left(false, true);
      else if (w == "<c-right>")
        field.Right(false, true);
      else if (w == "<cs-left>")
        field.Left(true, true);
      else if (w == "<home>")
        field.Home(false);
      else if (w == "<end>")
        field.End(false);
      else if (w == "<s-home>")
        field.Home(true);
      else if (w == "<s-end>")
        field.End(true);
      else if (w == "<copy>")
        o.clipboard = field.Copy();
      else if (w == "<cut>")
        o.clipboard = field.Cut();
      else if (w == "<all>")
        field.SelectAll();
      else if (w.rfind("<paste:", 0) == 0)
        field.Paste(arg());
      else if (w.rfind("<set:", 0) == 0)
        field.SetText(arg());
      else if (w == "<leave>")
        field.CheckComplete(CheckTrigger::kTab);
      else if (w == "<lost>")
        field.CheckComplete(CheckTrigger::kFocusLost);
      else
        ADD_FAILURE() << "unknown action " << w;
    } catch (const EDBEditError& e) {
      ++o.errors;
      EXPECT_EQ(e.Message(), "Invalid input value.  Use escape key to abandon changes");
    }
  }
  o.display = field.DisplayText();
  o.text = field.Text();
  o.selectionStart = field.SelectionStart();
  o.selectionEnd = field.SelectionEnd();
  o.modified = field.Modified();
  return o;
}

struct Row {
  const char* script;
  const char* display;
  const char* text;
  int selectionStart, selectionEnd;
  bool modified;
  int changes, beeps, errors;
};

void Check(const Row rows[], std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Row& r = rows[i];
    LocatorField field;  // a fresh field for every row
    const Outcome o = Perform(r.script, field);
    const std::string where = std::string("script: ") + r.script;
    EXPECT_EQ(o.display, r.display) << where;
    EXPECT_EQ(o.text, r.text) << where;
    EXPECT_EQ(o.selectionStart, r.selectionStart) << where;
    EXPECT_EQ(o.selectionEnd, r.selectionEnd) << where;
    EXPECT_EQ(o.modified, r.modified) << where;
    EXPECT_EQ(o.changes, r.changes) << where;
    EXPECT_EQ(o.beeps, r.beeps) << where;
    EXPECT_EQ(o.errors, r.errors) << where;
  }
}

TEST(LocatorField, TypingOverwritesOnePositionAtATime) {
  const Row rows[] = {
      {"", "______", "      ", 0, 1, false, 0, 0, 0},
      {"<leave>", "______", "      ", 0, 1, false, 0, 0, 0},  // untouched: may be left empty
      // The first key blanks the six selected blanks (no change) and places J.
      {"<tab> j o 6", "JO6___", "JO6   ", 3, 4, true, 3, 0, 0},
      {"<tab> j o 6 2 q m", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <leave>", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m x", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},  // behind the end: nothing
      // Entering a full field by Tab selects it all; k blanks it (one change), then lands.
      {"<tab> j o 6 2 q m <tab> k", "K_____", "K     ", 1, 2, true, 8, 0, 0},
      {"<tab> 1", "______", "      ", 0, 1, false, 0, 1, 0},     // a digit where a letter belongs
      {"<tab> j o x", "JO____", "JO    ", 2, 3, true, 2, 1, 0},  // a letter where a digit belongs
      {"<tab> <sp>", "______", "      ", 0, 1, false, 0, 1, 0},
      {"<tab> j - <sp> * 5", "J_____", "J     ", 1, 2, true, 1, 4, 0},
      {"<tab> \xE9 \xFF", "\xC9\x9F____", "\xC9\x9F    ", 2, 3, true, 2, 0, 0},
      {"<tab> j o 6 2 \xDF", "JO62\xDF_", "JO62\xDF ", 5, 6, true, 5, 0, 0},  // no upper sharp s
      {"<tab> \xD7", "______", "      ", 0, 1, false, 0, 1, 0},       // the multiplication sign
      {"<tab> j <home> j", "J_____", "J     ", 1, 2, true, 1, 0, 0},  // the same letter: no change
  };
  Check(rows, std::size(rows));
}

TEST(LocatorField, BackspaceDeleteAndCut) {
  const Row rows[] = {
      {"<tab> <home> <bs>", "______", "      ", 0, 1, false, 0, 0, 0},
      {"<tab> j o 6 2 q m <del>", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <bs>", "JO62Q_", "JO62Q ", 5, 6, true, 7, 0, 0},
      {"<tab> j o 6 2 q m <bs> <bs>", "JO62__", "JO62  ", 4, 5, true, 8, 0, 0},
      {"<tab> j o 6 2 q m <home> <right> <del>", "J_62QM", "J 62QM", 1, 2, true, 7, 0, 0},
      {"<tab> j o 6 2 q m <home> <right> <del> <del>", "J_62QM", "J 62QM", 1, 2, true, 7, 0, 0},
      {"<tab> j o 6 2 q m <all> <del>", "______", "      ", 0, 1, true, 7, 0, 0},
      {"<tab> j o 6 2 q m <all> <del> <leave>", "______", "      ", 0, 1, true, 7, 1, 1},
      {"<tab> j o 6 2 q m <home> <s-right> <bs>", "__62QM", "  62QM", 0, 1, true, 7, 0, 0},
      {"<tab> j o 6 2 q m <home> <s-right> <cut>", "__62QM", "  62QM", 0, 1, true, 7, 0, 0},
      {"<tab> j o 6 2 q m <home> <s-right> <copy>", "JO62QM", "JO62QM", 0, 2, true, 6, 0, 0},
      // A character typed over a selection blanks it even when refused.
      {"<tab> j o 6 2 q m <home> <s-right> 7", "__62QM", "  62QM", 0, 1, true, 7, 1, 0},
  };
  Check(rows, std::size(rows));

  const auto clipboard = [](const char* script) {
    LocatorField field;
    return Perform(script, field).clipboard;
  };
  EXPECT_EQ(clipboard("<tab> j o 6 2 q m <home> <s-right> <s-right> <cut>"), "JO6");
  EXPECT_EQ(clipboard("<tab> j o 6 2 q m <bs> <bs> <all> <copy>"), "JO62__") << "with blanks";
  EXPECT_EQ(clipboard("<tab> j o 6 2 q m <cut>"), "") << "nothing selected behind the end";
}

TEST(LocatorField, CompletenessCheckAndEscape) {
  const Row rows[] = {
      {"<tab> j o 6 <leave>", "JO6___", "JO6   ", 3, 4, true, 3, 1, 1},
      {"<tab> j o 6 <leave> <esc>", "______", "      ", 3, 4, false, 4, 1, 1},
      {"<tab> j o 6 <leave> <esc> <leave>", "______", "      ", 3, 4, false, 4, 1, 1},
      {"<tab> j o <enter>", "JO____", "JO    ", 2, 3, true, 2, 1, 1},
      {"<tab> j o 6 2 q m <enter>", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},
      {"<tab> <esc>", "______", "      ", 0, 6, false, 0, 0, 0},  // nothing to abandon
      // Completed and left, the field stays modified: blanking a position later is refused.
      {"<tab> j o 6 2 q m <leave> <tab> <home> <del> <leave>", "_O62QM", " O62QM", 0, 1, true, 7, 1,
       1},
      // Escape goes back to the text at the last focus entry, not to the empty field.
      {"<tab> j o 6 2 q m <leave> <tab> k <esc>", "JO62QM", "JO62QM", 1, 2, false, 9, 0, 0},
      // After the focus was taken back, the next entry keeps the selection and the saved text.
      {"<tab> j o <lost> <tab>", "JO____", "JO    ", 2, 3, true, 2, 1, 1},
      {"<tab> j o <lost> <tab> <tab>", "JO____", "JO    ", 0, 6, true, 2, 1, 1},
      {"<tab> j o <lost> <tab> <esc>", "______", "      ", 2, 3, false, 3, 1, 1},
      // A failed check on Tab keeps the focus: no re-entry, so a later entry selects all.
      {"<tab> j o <leave> <tab>", "JO____", "JO    ", 0, 6, true, 2, 1, 1},
  };
  Check(rows, std::size(rows));
}

TEST(LocatorField, Paste) {
  const Row rows[] = {
      {"<tab> <home> <paste:jo62qm>", "JO62QM", "JO62QM", 6, 6, true, 1, 0, 0},
      {"<tab> <home> <paste:JO62>", "JO62__", "JO62  ", 4, 5, true, 1, 0, 0},
      // The space is refused at the first digit, the 2 at the fifth position; M does not fit.
      {"<tab> <home> <paste:JO<sp>62QM>", "JO_6_Q", "JO 6 Q", 6, 6, true, 1, 0, 0},
      {"<tab> j o 6 2 q m <home> <right> <right> <paste:7>", "JO72QM", "JO72QM", 3, 4, true, 8, 0,
       0},
      // Nothing pasted into an untouched field leaves it untouched, free to be left.
      {"<tab> <home> <paste:>", "______", "      ", 0, 1, false, 0, 0, 0},
      {"<tab> <home> <paste:> <leave>", "______", "      ", 0, 1, false, 0, 0, 0},
      {"<tab> j o 6 <home> <paste:> <leave>", "_O6___", " O6   ", 0, 1, true, 4, 1, 1},
      // The selection is still blanked; pasting the same characters back changes nothing.
      {"<tab> <set:JO62QM> <tab> <paste:>", "______", "      ", 0, 1, true, 2, 0, 0},
      {"<tab> <set:JO62QM> <tab> <paste:jo62qm>", "JO62QM", "JO62QM", 6, 6, false, 3, 0, 0},
      {"<tab> <home> <paste:jo62qm> <esc>", "______", "      ", 6, 6, false, 2, 0, 0},
  };
  Check(rows, std::size(rows));
}

TEST(LocatorField, CursorKeysMouseAndTheCollapseRule) {
  const Row rows[] = {
      {"<tab> j o 6 2 q m <left>", "JO62QM", "JO62QM", 5, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <home> <left>", "JO62QM", "JO62QM", 0, 1, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <right>", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <home> <s-right> <s-right>", "JO62QM", "JO62QM", 0, 3, true, 6, 0, 0},
      // Extended to the right: collapses onto its last character, either arrow.
      {"<tab> j o 6 2 q m <home> <s-right> <s-right> <left>", "JO62QM", "JO62QM", 2, 3, true, 6, 0,
       0},
      {"<tab> j o 6 2 q m <home> <s-right> <s-right> <right>", "JO62QM", "JO62QM", 2, 3, true, 6, 0,
       0},
      // Extended to the left: onto its first.
      {"<tab> j o 6 2 q m <home> <right> <right> <right> <s-left> <s-left> <right>", "JO62QM",
       "JO62QM", 1, 2, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <home> <right> <right> <s-right> <s-left>", "JO62QM", "JO62QM", 2, 3,
       true, 6, 0, 0},  // shrinks back to the cursor
      // Select-all on entry collapses where the cursor last stood: behind the end, so on the last.
      {"<tab> j o 6 2 q m <tab> <left>", "JO62QM", "JO62QM", 5, 6, true, 6, 0, 0},
      {"<tab> <left>", "______", "      ", 0, 1, false, 0, 0, 0},  // never stood: the first
      {"<tab> j o 6 2 q m <home> <right> <right> <s-home>", "JO62QM", "JO62QM", 0, 3, true, 6, 0,
       0},
      {"<tab> j o 6 2 q m <home> <right> <right> <s-end>", "JO62QM", "JO62QM", 2, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <c-left>", "JO62QM", "JO62QM", 0, 1, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <home> <c-right>", "JO62QM", "JO62QM", 6, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <cs-left>", "JO62QM", "JO62QM", 0, 6, true, 6, 0, 0},
      {"<click:3>", "______", "      ", 3, 4, false, 0, 0, 0},
      {"<click:6>", "______", "      ", 6, 6, false, 0, 0, 0},
      {"<click:0> <drag:1-4> <left>", "______", "      ", 3, 4, false, 0, 0, 0},
      {"<click:0> <drag:4-1> <left>", "______", "      ", 1, 2, false, 0, 0, 0},
      {"<click:4> j", "____J_", "    J ", 5, 6, true, 1, 0, 0},
      {"<click-right:2>", "______", "      ", 2, 3, false, 0, 0, 0},
      // A plain click remembers the clicked character, on either half of it: the select-all of
      // the next entry collapses there.
      {"<click:2> <tab> <left>", "______", "      ", 2, 3, false, 0, 0, 0},
      {"<click-right:2> <tab> <left>", "______", "      ", 2, 3, false, 0, 0, 0},
  };
  Check(rows, std::size(rows));
}

TEST(LocatorField, TextSetByTheProgram) {
  const Row rows[] = {
      {"<set:JO62>", "JO62__", "JO62  ", 0, 1, false, 1, 0, 0},
      {"<set:<sp><sp><sp><sp><sp><sp>>", "______", "      ", 0, 1, false, 0, 0, 0},
      {"<set:JO62QMXX>", "JO62QM", "JO62QM", 0, 1, false, 1, 0, 0},
      {"<set:1x>", "1x____", "1x    ", 0, 1, false, 1, 0, 0},  // not tested, not converted
      {"<set:JO62> <tab> k <esc>", "JO62__", "JO62  ", 1, 2, false, 4, 0, 0},
  };
  Check(rows, std::size(rows));
}

}  // namespace
}  // namespace orvalgrid
