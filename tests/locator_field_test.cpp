// The entry field's behaviour, key by key: scripts of user actions and what they must leave.
#include "field/locator_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "field/code_page_1252.h"
#include "field/field_control.h"
#include "field/field_group.h"

namespace orvalgrid {
namespace {

// A toolkit as the model sees it: a clipboard, and a count of what the model asked of it.
class FakeHost : public FieldHost, public Clipboard {
 public:
  void Beep() override { ++beeps; }
  std::u16string Text() override { return clipboard; }
  bool HasText() override { return !clipboard.empty(); }
  void SetText(std::u16string_view text) override { clipboard = text; }
  void TakeFocus() override { ++focusTaken; }
  void Show() override { ++shown; }
  void Report(const std::exception& error) override { reports.push_back(error.what()); }

  std::u16string clipboard;
  int beeps = 0, focusTaken = 0, shown = 0;
  std::vector<std::string> reports;
};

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

// The keys of <k:...> by name.
struct NamedKey {
  const char* name;
  FieldKey key;
};
constexpr NamedKey kNamedKeys[] = {
    {"left", FieldKey::kLeft},    {"right", FieldKey::kRight}, {"home", FieldKey::kHome},
    {"end", FieldKey::kEnd},      {"up", FieldKey::kUp},       {"down", FieldKey::kDown},
    {"bs", FieldKey::kBackspace}, {"del", FieldKey::kDelete},  {"ins", FieldKey::kInsert},
};
struct NamedCommand {
  const char* name;
  FieldCommand command;
};
constexpr NamedCommand kNamedCommands[] = {
    {"cut", FieldCommand::kCut},       {"copy", FieldCommand::kCopy},
    {"paste", FieldCommand::kPaste},   {"delete", FieldCommand::kDelete},
    {"all", FieldCommand::kSelectAll},
};

// One word of a script on the control; false if it is none of the control's words.
bool PerformOnControl(const std::string& word, const std::string& arg, FieldControl& control,
                      FakeHost& host) {
  const std::string name = word.substr(1, word.find(':') - 1);
  if (name == "k") {
    const bool shift = arg.rfind("s-", 0) == 0 || arg.rfind("cs-", 0) == 0;
    const bool ctrl = arg.rfind("c-", 0) == 0 || arg.rfind("cs-", 0) == 0;
    const std::string key = arg.substr(arg.find('-') == std::string::npos ? 0 : arg.find('-') + 1);
    for (const NamedKey& k : kNamedKeys) {
      if (key == k.name) return control.Press(k.key, shift, ctrl);
    }
    return false;
  }
  if (name == "u") {
    std::u16string units;
    std::istringstream parts(arg);
    for (std::string part; std::getline(parts, part, '-');)
      units += static_cast<char16_t>(std::stoi(part, nullptr, 16));
    control.Type(units);
    return true;
  }
  if (name == "run") {
    const auto command = std::find_if(std::begin(kNamedCommands), std::end(kNamedCommands),
                                      [&](const NamedCommand& c) { return arg == c.name; });
    if (command == std::end(kNamedCommands)) return false;
    control.Run(command->command);
    return true;
  }
  if (name == "clip") {
    host.clipboard = FromCodePage1252(arg);
    return true;
  }
  const int from = std::stoi(arg), to = std::stoi(arg.substr(arg.find('-') + 1));
  if (name == "sel") {
    control.SelectRange(from, to);
  } else if (name == "rep") {
    control.ReplaceRange(from, to, FromCodePage1252(arg.substr(arg.rfind(':') + 1)));
  } else {
    return false;
  }
  return true;
}

// Runs a script of space-separated actions: a single character is typed; <tab> and <click:N>
// enter the field by keyboard or by a click on the left half of character N, <click-right:N> on
// its right half; <drag:A-B> presses at A, moves and releases at B; <bs>, <del>, <esc>, <enter>,
// <left>, <right>, <home>, <end> with s- (Shift) or c- (Ctrl) before the name; <copy>, <cut>,
// <paste:TEXT>, <all>, <set:TEXT> (Text by program); <leave> tries to Tab away, <lost> is a click
// into the other field. <sp> types a space.
//
// The same through the model's entry points for front ends (FieldControl), with a clipboard of
// the host's: <k:NAME> presses a key (NAME as above, or up, down, ins; with s-, c- or cs-);
// <u:HEX-HEX...> types UTF-16 units; <run:cut|copy|paste|delete|all> runs a menu command;
// <clip:TEXT> puts text on the clipboard; <sel:A-B> and <rep:A-B:TEXT> select and replace a range
// as an assistive technology does.
Outcome Perform(const std::string& script, FieldControl& control, FakeHost& host) {
  LocatorField& field = control.Field();
  Outcome o{};
  control.OnChange([&] {
    ++o.changes;
    EXPECT_EQ(field.DisplayText().size(), 6u) << "the new text is in place, six characters";
  });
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
      else if (!PerformOnControl(w, arg(), control, host))
        ADD_FAILURE() << "unknown action " << w;
    } catch (const EDBEditError& e) {
      ++o.errors;
      EXPECT_EQ(e.Message(), "Invalid input value.  Use escape key to abandon changes");
    }
  }
  o.beeps = host.beeps;
  o.errors += static_cast<int>(host.reports.size());
  for (const std::string& report : host.reports)
    EXPECT_EQ(report, "Invalid input value.  Use escape key to abandon changes");
  if (o.clipboard.empty()) o.clipboard = ToCodePage1252(host.clipboard);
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
    FakeHost host;  // a fresh field for every row
    FieldControl control(host, host);
    const Outcome o = Perform(r.script, control, host);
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

// What the last copy or cut of a script gave, on a fresh field.
std::string ClipboardAfter(const char* script) {
  FakeHost host;
  FieldControl control(host, host);
  return Perform(script, control, host).clipboard;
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

  EXPECT_EQ(ClipboardAfter("<tab> j o 6 2 q m <home> <s-right> <s-right> <cut>"), "JO6");
  EXPECT_EQ(ClipboardAfter("<tab> j o 6 2 q m <bs> <bs> <all> <copy>"), "JO62__") << "with blanks";
  EXPECT_EQ(ClipboardAfter("<tab> j o 6 2 q m <cut>"), "") << "nothing selected behind the end";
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

// The entry points every front end translates its events into: the same behaviour through keys,
// UTF-16 text, the menu's commands and ranges set from outside.
TEST(FieldControl, KeysTextCommandsAndRanges) {
  const Row rows[] = {
      {"<tab> j o 6 2 q m <k:left>", "JO62QM", "JO62QM", 5, 6, true, 6, 0, 0},
      {"<tab> j o 6 2 q m <k:home> <k:s-right> <k:s-del>", "__62QM", "  62QM", 0, 1, true, 7, 0,
       0},  // Shift+Delete cuts
      {"<tab> j o 6 2 q m <k:left> <k:c-del> <k:up> <k:down>", "JO62QM", "JO62QM", 5, 6, true, 6, 0,
       0},
      {"<tab> j o 6 2 q m <k:bs>", "JO62Q_", "JO62Q ", 5, 6, true, 7, 0, 0},
      {"<tab> <clip:kn> <k:s-ins>", "KN____", "KN    ", 2, 3, true, 1, 0, 0},
      {"<tab> <u:e9>", "\xC9_____", "\xC9     ", 1, 2, true, 1, 0, 0},
      {"<tab> <u:6a-6f-36>", "JO6___", "JO6   ", 3, 4, true, 3, 0, 0},
      {"<tab> <u:4e2d>", "______", "      ", 0, 1, false, 0, 1, 0},       // not in the code page
      {"<tab> <u:d83d-de00>", "______", "      ", 0, 1, false, 0, 1, 0},  // one character
      {"<tab> <u:d83d>", "______", "      ", 0, 6, false, 0, 0, 0},       // its second half follows
      {"<tab> <u:de00>", "______", "      ", 0, 1, false, 0, 1, 0},       // ... and stands for it
      {"<tab> <u:6a-6f-1b>", "______", "      ", 2, 3, false, 3, 0, 0},   // Escape
      {"<tab> <u:6a-d>", "J_____", "J     ", 1, 2, true, 1, 1, 1},        // Enter
      {"<tab> <u:6a-9-6f>", "JO____", "JO    ", 2, 3, true, 2, 0, 0},     // Tab was a key
      {"<tab> <clip:jo62> <u:16>", "JO62__", "JO62  ", 4, 5, true, 1, 0, 0},  // Ctrl+V
      {"<tab> j o <all> <u:18>", "______", "      ", 0, 1, true, 3, 0, 0},    // Ctrl+X
      {"<tab> j o 6 2 q m <run:all> <run:delete>", "______", "      ", 0, 1, true, 7, 0, 0},
      {"<tab> <clip:kn23sw> <run:paste>", "KN23SW", "KN23SW", 6, 6, true, 1, 0, 0},
      {"<tab> j o 6 2 q m <sel:1-3> <k:del>", "J__2QM", "J  2QM", 1, 2, true, 7, 0, 0},
      {"<sel:2-9>", "______", "      ", 2, 6, false, 0, 0, 0},  // clamped to the field
      {"<tab> j o 6 2 q m <rep:0-6:kn23sw>", "KN23SW", "KN23SW", 6, 6, true, 8, 0, 0},
      {"<rep:2-2:7>", "__7___", "  7   ", 3, 4, true, 1, 0, 0},
  };
  Check(rows, std::size(rows));

  EXPECT_EQ(ClipboardAfter("<tab> j o 6 2 q m <k:home> <k:s-right> <k:s-del>"), "JO");
  EXPECT_EQ(ClipboardAfter("<tab> j o <k:home> <k:s-end> <u:3>"), "JO____") << "Ctrl+C";
  EXPECT_EQ(ClipboardAfter("<tab> j o <k:home> <k:s-end> <k:c-ins>"), "JO____");
  EXPECT_EQ(ClipboardAfter("<clip:x> <tab> j o 6 2 q m <run:copy>"), "x") << "nothing selected";
}

// The menu's items and when each can be chosen.
TEST(FieldControl, MenuItemsAreEnabledByTheSelectionAndTheClipboard) {
  FakeHost host;
  FieldControl control(host, host);
  const auto enabled = [&] {
    std::string labels;
    for (const MenuItem& item : kFieldMenu) {
      if (item.command && control.Enabled(*item.command)) labels += std::string(item.label) + " ";
    }
    return labels;
  };
  EXPECT_EQ(enabled(), "Cu&t &Copy &Delete Select &All ");  // the cursor's one character
  control.Press(FieldKey::kEnd, false, false);
  EXPECT_EQ(enabled(), "Select &All ");  // nothing selected behind the end
  host.clipboard = u"jo";
  EXPECT_EQ(enabled(), "&Paste Select &All ");
}

// Two fields together: Tab moves on only from a complete or untouched field; a failed check keeps
// the user in the field, with one report, and the other field is never entered; a focus that
// comes back from elsewhere is no entry.
TEST(FieldGroup, LeavingAFieldChecksIt) {
  struct Fields {
    FakeHost host1, host2;
    FieldControl one{host1, host1}, two{host2, host2};
    FieldGroup group;
    Fields() {
      group.Add(one);
      group.Add(two);
      one.FocusArrived(false);
    }
  };
  {
    Fields f;  // Tab from an untouched field, Shift+Tab back round
    f.one.Press(FieldKey::kTab, false, false);
    EXPECT_EQ(f.host2.focusTaken, 1);
    f.two.FocusArrived(false);
    EXPECT_EQ(f.group.Current(), &f.two);
    EXPECT_EQ(f.two.Field().SelectionEnd(), 6) << "entered by Tab: all selected";
    f.two.Press(FieldKey::kTab, true, false);
    EXPECT_EQ(f.host1.focusTaken, 1);
  }
  for (const char* how : {"tab", "click, told first", "click, told after"}) {
    SCOPED_TRACE(how);
    Fields f;
    f.one.Type(u"jo");
    const std::string_view way = how;
    if (way == "tab") f.one.Press(FieldKey::kTab, false, false);
    if (way == "click, told first") f.one.FocusWentTo(f.two);  // as Qt tells it
    if (way == "click, told after") f.two.FocusArrived(true);  // as Windows tells it
    EXPECT_EQ(f.host1.reports, std::vector<std::string>{LocatorField::kIncompleteMessage});
    EXPECT_EQ(f.host1.focusTaken, way == "tab" ? 0 : 1);  // Tab never left
    EXPECT_EQ(f.host2.focusTaken, 0);
    EXPECT_EQ(f.group.Current(), &f.one);
    EXPECT_EQ(f.one.Field().SelectionStart(), 2);
    EXPECT_EQ(f.two.Field().SelectionEnd(), 1) << "never entered";
    f.one.FocusArrived(false);  // the focus that was taken back, or a box closed: no entry
    EXPECT_EQ(f.one.Field().SelectionStart(), 2);
    // Completed, left and entered again by Tab: a real entry, which selects all.
    f.one.Type(u"62qm");
    f.one.Press(FieldKey::kTab, false, false);
    f.two.FocusArrived(false);
    f.two.Press(FieldKey::kTab, true, false);
    f.one.FocusArrived(false);
    EXPECT_EQ(f.one.Field().SelectionStart(), 0);
    EXPECT_EQ(f.one.Field().SelectionEnd(), 6);
  }
  {
    Fields f;
    f.group.FocusCurrent();
    EXPECT_EQ(f.host1.focusTaken, 1);
  }
}

// On a page with more controls Tab leaves the group at its ends, after the same check, and
// between the fields moves as in the window; coming back is an entry.
TEST(FieldGroup, TabLeavesAGroupWithOpenEnds) {
  FakeHost host1, host2;
  FieldControl one{host1, host1}, two{host2, host2};
  FieldGroup group(TabEnds::kOut);
  group.Add(one);
  group.Add(two);
  one.FocusArrived(false);
  EXPECT_FALSE(one.Press(FieldKey::kTab, true, false)) << "Shift+Tab out before the first";
  EXPECT_EQ(group.Current(), nullptr);
  one.FocusArrived(false);
  one.Type(u"jo");
  EXPECT_TRUE(one.Press(FieldKey::kTab, true, false)) << "incomplete: kept";
  EXPECT_EQ(host1.reports.size(), 1u);
  one.Type(u"62qm");
  EXPECT_TRUE(one.Press(FieldKey::kTab, false, false));
  EXPECT_EQ(host2.focusTaken, 1);
  two.FocusArrived(false);
  EXPECT_FALSE(two.Press(FieldKey::kTab, false, false)) << "Tab out after the last";
  EXPECT_EQ(host1.focusTaken, 0);
  two.FocusArrived(false);
  EXPECT_EQ(group.Current(), &two);
  EXPECT_EQ(two.Field().SelectionEnd(), 6) << "entered again: all selected";
  // Left by a click on another control of the page: the same check, the focus taken back.
  two.Type(u"kn2");
  two.FocusLeft();
  EXPECT_EQ(host2.reports.size(), 1u);
  EXPECT_EQ(host2.focusTaken, 2) << "taken back";
  EXPECT_EQ(group.Current(), &two);
  EXPECT_EQ(two.Field().SelectionStart(), 3) << "the unfilled position shown";
  two.Type(u"3sw");
  two.FocusLeft();
  EXPECT_EQ(host2.reports.size(), 1u);
  EXPECT_EQ(group.Current(), nullptr);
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
