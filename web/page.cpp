/*
 * Turns the script's calls into work on the two fields and gives back plain data. A key, a command
 * or a restored text goes to a field; when the field reports a change, Calc runs the pass over
 * both texts and stores what it says, while whatever a field asks of the browser is queued through
 * its Host. State hands out fields, results and queue together, so the script takes it after a
 * call to see the effect. The functions after the class keep nothing between calls: they build
 * rows, problems or a map from their arguments.
 */
#include "web/page.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "adif/annotate.h"
#include "adif/log_annotation.h"
#include "adif/station.h"
#include "almanac/path_almanac.h"
#include "calc/grid.h"
#include "calc/pair_texts.h"
#include "calc/pass_steps.h"
#include "calc/problem_text.h"
#include "country/call_texts.h"
#include "country/lookup.h"
#include "edi/edi_check.h"
#include "field/code_page_1252.h"
#include "frontend/fault_reporting.h"
#include "frontend/fault_text.h"
#include "map/draw_map.h"
#include "map/grid_map.h"
#include "map/pair_map.h"
#include "map/svg.h"

namespace orvalgrid {
namespace {

// The browser's names of the field's keys (KeyboardEvent.key), and the input types of phone
// keyboards that stand for keys.
struct BrowserKey {
  std::string_view name;
  FieldKey key;
};
constexpr BrowserKey kBrowserKeys[] = {
    {"ArrowLeft", FieldKey::kLeft},
    {"ArrowRight", FieldKey::kRight},
    {"Home", FieldKey::kHome},
    {"End", FieldKey::kEnd},
    {"ArrowUp", FieldKey::kUp},
    {"ArrowDown", FieldKey::kDown},
    {"Backspace", FieldKey::kBackspace},
    {"Delete", FieldKey::kDelete},
    {"Insert", FieldKey::kInsert},
    {"Tab", FieldKey::kTab},
    {"deleteContentBackward", FieldKey::kBackspace},
    {"deleteContentForward", FieldKey::kDelete},
};

// The browser's names of the clipboard's events and of selecting all.
struct BrowserCommand {
  std::string_view name;
  FieldCommand command;
};
constexpr BrowserCommand kBrowserCommands[] = {
    {"cut", FieldCommand::kCut},
    {"copy", FieldCommand::kCopy},
    {"paste", FieldCommand::kPaste},
    {"delete", FieldCommand::kDelete},
    {"selectAll", FieldCommand::kSelectAll},
};

// Text of the basic plane (a field's) in UTF-8, as the script takes strings.
std::string Utf8(std::u16string_view text) {
  // Each unit is encoded on its own, so a surrogate pair would not be joined into one character.
  // U+00B0 takes the middle branch and gives C2 B0; U+20AC takes the last and gives E2 82 AC.
  std::string out;
  for (const char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// A field's host: each request queued for the script, which shows the state after every call.
class Page::Host final : public FieldHost, public Clipboard {
 public:
  Host(Page& page, int field) : page_(page), field_(field) {}

  // FieldHost
  void Beep() override { page_.Request(PageRequest::kBeep, field_); }
  void TakeFocus() override { page_.Request(PageRequest::kFocus, field_); }
  void Show() override {}
  void Report(const std::exception& error) override { ReportFault(error); }
  // Clipboard: the page's, which the script keeps in step with the browser's.
  std::u16string Text() override { return page_.clipboard_; }
  bool HasText() override { return !page_.clipboard_.empty(); }
  // Only queues the text: clipboard_ stays as it was until SetClipboard is called, so a paste sees
  // a copied text once the script has handed it back.
  void SetText(std::u16string_view text) override {
    // The field's text is ASCII: every accepted character and the blank.
    page_.Request(PageRequest::kClipboard, field_, std::string(text.begin(), text.end()));
  }

 private:
  Page& page_;
  int field_;
};

Page::Page() {
  // A fault in a handler, or a failed check, is shown in the page's message box.
  InstallFaultReporter([this](const std::exception& fault) {
    // Field -1, since a report belongs to no field.
    Request(PageRequest::kReport, -1, FaultReportText(fault.what()));
  });
  // Each host is made before its control, which is given it twice, as field host and as clipboard.
  // hosts_ is also declared before fields_, so the controls are destroyed while their hosts still
  // exist.
  for (int i = 0; i < kFields; ++i) {
    hosts_[i] = std::make_unique<Host>(*this, i);
    fields_[i] = std::make_unique<FieldControl>(*hosts_[i], *hosts_[i]);
    group_.Add(*fields_[i]);
    fields_[i]->OnChange([this] { ReportingFaults([this] { Calc(); }); });
  }
}

// The reporter holds a pointer to this page, so it is taken out before the members it writes to
// are destroyed.
Page::~Page() { InstallFaultReporter(nullptr); }

// An index out of range throws std::out_of_range; a negative one becomes a huge unsigned value and
// fails the same check.
FieldControl& Page::Field(int index) { return *fields_.at(static_cast<std::size_t>(index)); }

// Runs on a change in either field and reads both. results_ is not cleared first, so a label the
// pass does not write keeps its earlier text.
void Page::Calc() {
  RunPassInto(StandardPassSteps(), fields_[0]->Field().Text(), fields_[1]->Field().Text(),
              [this](Label label, const std::string& text) { results_[label] = text; });
}

void Page::Request(PageRequest::Kind kind, int field, std::string text) {
  requests_.push_back({kind, field, std::move(text)});
}

int Page::PressKey(int field, std::string_view key, bool shift, bool ctrl) {
  const auto named = std::find_if(std::begin(kBrowserKeys), std::end(kBrowserKeys),
                                  [&](const BrowserKey& k) { return k.name == key; });
  // An unlisted key, such as "a", is answered before any field is touched, so the script can tell
  // it from a listed key that the field refused (0).
  if (named == std::end(kBrowserKeys)) return -1;
  return Field(field).Press(named->key, shift, ctrl) ? 1 : 0;
}

void Page::RunCommand(int field, std::string_view command) {
  const auto named = std::find_if(std::begin(kBrowserCommands), std::end(kBrowserCommands),
                                  [&](const BrowserCommand& c) { return c.name == command; });
  if (named != std::end(kBrowserCommands)) Field(field).Run(named->command);
}

void Page::Restore(int field, std::u16string_view text) {
  // The field takes code page 1252, so the page's UTF-16 is converted on the way in, and State
  // converts back on the way out.
  Field(field).Field().Restore(ToCodePage1252(text));
}

PageState Page::State() {
  PageState state;
  for (int i = 0; i < kFields; ++i) {
    const LocatorField& field = fields_[i]->Field();
    // The blanks are removed before the conversion, while the text is still in the field's own
    // code page: J, N, a blank and 8 are typed as JN8, while the display text keeps the blank and
    // its positions.
    std::string typed = field.DisplayText();
    std::erase(typed, LocatorField::kBlank);
    state.fields[i] = {Utf8(FromCodePage1252(field.DisplayText())), Utf8(FromCodePage1252(typed)),
                       field.SelectionStart(), field.SelectionEnd()};
  }
  state.results = results_;
  // Taking the queue leaves it empty, so a request is handed out once; a caller that drops the
  // state loses its requests.
  state.requests = std::exchange(requests_, {});
  return state;
}

PairView PairOf(std::string_view locator1, std::string_view locator2, Unit unit) {
  if (locator1.empty() || locator2.empty()) return {};
  PairTexts texts;
  ComputePair(locator1, locator2, true, unit, texts);
  PairView view;
  // The rows are copied into strings of their own because texts ends with this function. Its
  // problems are moved out only after the rows have been made from it.
  for (const CaptionedText& row : CaptionedRows(texts, true)) {
    view.rows.push_back({std::string(row.caption), std::string(row.text)});
  }
  view.problems = std::move(texts.problems);
  return view;
}

AlmanacView PairAlmanac(std::string_view locator1, std::string_view locator2, std::int64_t time) {
  const almanac::Ends ends = almanac::EndsOf(locator1, locator2);
  // One bad end is enough to leave both tables empty: there is no view with the sun or moon of a
  // single end.
  if (locator1.empty() || locator2.empty() || !ends.problems.empty()) return {};
  const auto rows = [](const std::vector<almanac::AlmanacLine>& lines) {
    std::vector<std::array<std::string, 2>> shown;
    for (const almanac::AlmanacLine& line : lines) shown.push_back({line.caption, line.text});
    return shown;
  };
  return {rows(almanac::SunLines(almanac::SunDayAt(time, ends.places))),
          rows(almanac::MoonLines(almanac::MoonDayAt(time, ends.places)))};
}

namespace {

// The content drawn width CSS pixels wide, its caption's lines apart.
MapView ViewOf(MapContent content, int width) {
  MapView view;
  // The caption must leave the content before the drawing below, or its lines would be in the
  // picture too. Empty lines are then dropped, so the page gets no blank paragraphs.
  view.caption = std::exchange(content.caption, {});
  std::erase(view.caption, std::string());
  view.svg = SvgOf(DrawMapOfWidth(content, width, ScaleForSmallestText(kSmallestMapText)));
  return view;
}

}  // namespace

MapView PairMap(std::string_view locator1, std::string_view locator2, Unit unit,
                std::int64_t nightAt, int width) {
  return ViewOf(PairMapContent(locator1, locator2, unit, nightAt), width);
}

PairView CallOf(const country::CountryFile& file, std::string_view call, std::string_view locator,
                Unit unit) {
  // A call that trims to nothing counts as empty and gives no problem; otherwise the lookup gets
  // the call untrimmed.
  if (Trimmed(call).empty()) return {};
  PairView view;
  const auto found = country::Lookup(file, call);
  if (const auto* problem = std::get_if<std::string>(&found)) {
    view.problems.push_back(*problem);
    return view;
  }
  const country::Answer& answer = std::get<country::Answer>(found);
  std::optional<PairTexts> path;
  // A wrong locator does not stop the answer: its problem is listed, path stays empty, and the
  // country's rows are still made below, without those of a path. An empty locator does the same
  // without a problem.
  if (!locator.empty()) {
    if (const std::string problem = LocatorProblem(locator); problem.empty()) {
      path = country::CountryPair(locator, answer, unit, true);
    } else {
      view.problems.push_back(problem);
    }
  }
  for (const country::CallRow& row : country::CallRows(answer, path ? &*path : nullptr, true)) {
    view.rows.push_back({std::string(row.caption), row.text});
  }
  return view;
}

MapView CallMap(const country::CountryFile& file, std::string_view call, std::string_view locator,
                Unit unit, std::int64_t nightAt, int width) {
  // Kept in a named variable because answer points into it. A failed lookup gives no message here;
  // CallOf is the one that tells the problem.
  const auto found = country::Lookup(file, call);
  const auto* answer = std::get_if<country::Answer>(&found);
  if (answer == nullptr) return ViewOf(PairMapContent(locator, "", unit, nightAt), width);
  return ViewOf(PlaceMapContent(locator, country::PlaceOf(answer->values),
                                answer->call + " (" + answer->entity->name + ")", unit, nightAt),
                width);
}

AnnotatedLog AnnotateLogBytes(std::string_view log, std::string_view myGrid,
                              const adif::ReadProgress& progress) {
  AnnotatedLog result;
  // An empty text becomes "none given", which is no error. A text that is not a locator ends the
  // call before the log is read, so bytes and summary stay empty.
  auto own = adif::GivenOwnStation(
      myGrid.empty() ? std::nullopt : std::optional<std::string_view>(myGrid), "My locator");
  if (auto* problem = std::get_if<std::string>(&own)) {
    result.messages = std::move(*problem);
    return result;
  }
  adif::AnnotateOptions options;
  options.myGrid = std::get<std::optional<adif::Station>>(std::move(own));
  adif::AnnotatedText text = adif::AnnotateText(log, options, progress);
  // The contest check runs only when no record was read, so a log with even one record is never
  // turned away as a contest log. An empty summary means the check did not recognise one either.
  if (text.tally.read == 0 && !CheckContestLog(log).summary.empty()) {
    result.messages = kContestLogNotice;
    return result;
  }
  result.bytes = std::move(text.bytes);
  result.messages = std::move(text.messages);
  result.summary = SummaryText(text.tally);
  return result;
}

GridsView GridsOfLog(std::string_view log, std::string_view myGrid, int width) {
  GridsView view;
  grids::GridCount count({});
  adif::MemorySource source(log);
  // The count must be complete before the rows, the summary and the map are made from it. Messages
  // are joined as they come, with nothing put between them.
  grids::CountLog(source, count, [&](std::string_view said) { view.messages += said; });
  view.bands = grids::BandRows(count);
  view.summary = grids::SummaryLines(count);
  // A locator that is not one is said by the annotation: the map is then the first record's.
  auto own = adif::GivenOwnStation(
      myGrid.empty() ? std::nullopt : std::optional<std::string_view>(myGrid), "My locator");
  auto* given = std::get_if<std::optional<adif::Station>>(&own);
  const std::optional<MapContent> content =
      GridMapContent(count, given ? *given : std::nullopt, Unit::kKilometres);
  // Without a centre there is no content, and the map keeps its empty SVG and caption.
  if (content) view.map = ViewOf(*content, width);
  return view;
}

}  // namespace orvalgrid
