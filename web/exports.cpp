// The functions the page's script calls: the page's one Page, and the pair, map and log
// functions, over C types. Texts come in as UTF-8 (UTF-16 where the field model takes it) and go
// out as UTF-8 that stays valid until the next call; the page's state and the pair go out as
// the script's own objects.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>

#include "country/country_file.h"
#include "edi/edi_check.h"
#include "numtext/decimal_point.h"
#include "web/page.h"

using emscripten::val;
using orvalgrid::FieldCommand;
using orvalgrid::Page;
using orvalgrid::Unit;

namespace {

// A list of the script's from a list of ours.
template <class List, class Each>
val Array(const List& list, Each each) {
  val array = val::array();
  for (const auto& item : list) array.call<void>("push", each(item));
  return array;
}

Page& ThePage() {
  static Page page;
  return page;
}

orvalgrid::AnnotatedLog& LastLog() {
  static orvalgrid::AnnotatedLog log;
  return log;
}

EM_JS(void, TellProgress, (double done, double whole), {
  if (Module['onProgress']) Module['onProgress'](done, whole);
});

orvalgrid::ContestLogView& LastContest() {
  static orvalgrid::ContestLogView contest;
  return contest;
}

orvalgrid::GridsView& LastGrids() {
  static orvalgrid::GridsView grids;
  return grids;
}

// The country file the script handed over (og_countries), none before.
std::optional<orvalgrid::country::CountryFile>& Countries() {
  static std::optional<orvalgrid::country::CountryFile> countries;
  return countries;
}

}  // namespace

extern "C" {

// The separator of the reader's language, as Intl.NumberFormat writes it.
EMSCRIPTEN_KEEPALIVE void og_use_decimal_point(const char* separator) {
  orvalgrid::UseDecimalPoint(separator);
}

// A field's display text kept from before, set only if it could be the field's.
EMSCRIPTEN_KEEPALIVE void og_restore(int field, const char16_t* text) {
  ThePage().Restore(field, text);
}

// A key by the browser's name for it: -1 when it is not a field's, else whether the field took
// it.
EMSCRIPTEN_KEEPALIVE int og_press(int field, const char* key, int shift, int ctrl) {
  return ThePage().PressKey(field, key, shift != 0, ctrl != 0);
}

EMSCRIPTEN_KEEPALIVE void og_type(int field, const char16_t* text) {
  ThePage().Field(field).Type(text);
}

EMSCRIPTEN_KEEPALIVE void og_paste(int field, const char16_t* text) {
  ThePage().SetClipboard(text);
  ThePage().Field(field).Run(FieldCommand::kPaste);
}

// A command by the browser's name for it: "copy", "cut", "selectAll".
EMSCRIPTEN_KEEPALIVE void og_run(int field, const char* command) {
  ThePage().RunCommand(field, command);
}

EMSCRIPTEN_KEEPALIVE void og_focus(int field, int byMouse) {
  ThePage().Field(field).FocusArrived(byMouse != 0);
}

// The focus has gone from the field to another of the page's controls.
EMSCRIPTEN_KEEPALIVE void og_leave(int field) { ThePage().Field(field).FocusLeft(); }

EMSCRIPTEN_KEEPALIVE void og_select(int field, int start, int end) {
  ThePage().Field(field).SelectRange(start, end);
}

EMSCRIPTEN_KEEPALIVE int og_claims_escape(int field) {
  return ThePage().Field(field).ClaimsEscape();
}

// The log's bytes annotated: og_log_bytes and og_log_size give them, og_log_messages and
// og_log_summary what the tool says on its error output. The script's onProgress, where it has
// one, is told the bytes read as the reading goes on.
EMSCRIPTEN_KEEPALIVE void og_annotate(const char* bytes, int size, const char* myGrid) {
  LastLog() = orvalgrid::AnnotateLogBytes(
      std::string_view(bytes, static_cast<std::size_t>(size)), myGrid,
      [size](std::size_t read) { TellProgress(static_cast<double>(read), size); });
}
EMSCRIPTEN_KEEPALIVE const char* og_log_bytes() { return LastLog().bytes.data(); }
EMSCRIPTEN_KEEPALIVE int og_log_size() { return static_cast<int>(LastLog().bytes.size()); }
EMSCRIPTEN_KEEPALIVE const char* og_log_messages() { return LastLog().messages.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* og_log_summary() { return LastLog().summary.c_str(); }

// The log's grid squares, with their map width CSS pixels wide: grids() gives them.
EMSCRIPTEN_KEEPALIVE void og_grids(const char* bytes, int size, const char* myGrid, int width) {
  LastGrids() =
      orvalgrid::GridsOfLog(std::string_view(bytes, static_cast<std::size_t>(size)), myGrid, width);
}

// The country file's bytes, read for the callsigns: what is wrong with them, or "".
EMSCRIPTEN_KEEPALIVE const char* og_countries(const char* bytes, int size) {
  static std::string problem;
  try {
    Countries() = orvalgrid::country::CountryFile::Read(
        std::string_view(bytes, static_cast<std::size_t>(size)));
    problem.clear();
  } catch (const orvalgrid::country::CountryFileError& e) {
    problem = std::string("the country file: ") + e.what();
  }
  return problem.c_str();
}

// A contest log checked and corrected: og_contest_bytes and og_contest_size give the corrected
// bytes, contest() what was found.
EMSCRIPTEN_KEEPALIVE void og_contest(const char* bytes, int size) {
  LastContest() =
      orvalgrid::CheckContestLog(std::string_view(bytes, static_cast<std::size_t>(size)));
}
EMSCRIPTEN_KEEPALIVE const char* og_contest_bytes() { return LastContest().bytes.data(); }
EMSCRIPTEN_KEEPALIVE int og_contest_size() { return static_cast<int>(LastContest().bytes.size()); }

}  // extern "C"

namespace {

// {fields: [{text, typed, start, end}, ...], results: [...], requests: [{kind, field, text}]}.
val State() {
  const orvalgrid::PageState state = ThePage().State();
  val out = val::object();
  out.set("fields", Array(state.fields, [](const orvalgrid::FieldState& f) {
            val field = val::object();
            field.set("text", f.text);
            field.set("typed", f.typed);
            field.set("start", f.start);
            field.set("end", f.end);
            return field;
          }));
  out.set("results", Array(state.results, [](const std::string& text) { return val(text); }));
  out.set("requests", Array(state.requests, [](const orvalgrid::PageRequest& r) {
            val request = val::object();
            request.set("kind", val(orvalgrid::kRequestNames[r.kind]));
            request.set("field", r.field);
            request.set("text", r.text);
            return request;
          }));
  return out;
}

Unit UnitOf(const std::string& name) {
  return orvalgrid::UnitNamed(name).value_or(Unit::kKilometres);
}

// [[caption, text], ...].
val CaptionedRows(const std::vector<std::array<std::string, 2>>& rows) {
  return Array(rows, [](const std::array<std::string, 2>& row) {
    return Array(row, [](const std::string& text) { return val(text); });
  });
}

// {rows: [[caption, text], ...], problems: [...]}.
val RowsOf(const orvalgrid::PairView& view) {
  val out = val::object();
  out.set("rows", CaptionedRows(view.rows));
  out.set("problems", Array(view.problems, [](const std::string& text) { return val(text); }));
  return out;
}

// {svg, caption: [...]}.
val MapOf(const orvalgrid::MapView& map) {
  val out = val::object();
  out.set("svg", map.svg);
  out.set("caption", Array(map.caption, [](const std::string& line) { return val(line); }));
  return out;
}

// The pair's rows; unit: "km", "mi" or "nmi".
val Pair(const std::string& locator1, const std::string& locator2, const std::string& unit) {
  return RowsOf(orvalgrid::PairOf(locator1, locator2, UnitOf(unit)));
}

// The pair's map width CSS pixels wide, the night at the time (UTC seconds).
val Map(const std::string& locator1, const std::string& locator2, const std::string& unit,
        double nightAt, int width) {
  return MapOf(orvalgrid::PairMap(locator1, locator2, UnitOf(unit),
                                  static_cast<std::int64_t>(nightAt), width));
}

// The sun's and the moon's rows of the pair at the time (UTC seconds): {sun: [[caption, text],
// ...], moon: [...]}.
val Almanac(const std::string& locator1, const std::string& locator2, double time) {
  const orvalgrid::AlmanacView view =
      orvalgrid::PairAlmanac(locator1, locator2, static_cast<std::int64_t>(time));
  val out = val::object();
  out.set("sun", CaptionedRows(view.sun));
  out.set("moon", CaptionedRows(view.moon));
  return out;
}

// The call's rows, its country from the file og_countries gave (none yet: no rows), with the
// path from the locator.
val Call(const std::string& call, const std::string& locator, const std::string& unit) {
  if (!Countries()) return RowsOf({});
  return RowsOf(orvalgrid::CallOf(*Countries(), call, locator, UnitOf(unit)));
}

// The map from the locator to the call's country, as Map draws a pair's.
val CallMap(const std::string& call, const std::string& locator, const std::string& unit,
            double nightAt, int width) {
  const auto at = static_cast<std::int64_t>(nightAt);
  if (!Countries()) return MapOf(orvalgrid::PairMap(locator, "", UnitOf(unit), at, width));
  return MapOf(orvalgrid::CallMap(*Countries(), call, locator, UnitOf(unit), at, width));
}

// {differing: [[line, subject, claimed, rule], ...], problems, summary}: the last contest log's.
val Contest() {
  const orvalgrid::ContestLogView& contest = LastContest();
  val out = val::object();
  out.set("differing", Array(contest.differing, [](const orvalgrid::EdiFinding& f) {
            return Array(
                std::array<std::string, 4>{std::to_string(f.line), f.subject, f.claimed, f.rule},
                [](const std::string& text) { return val(text); });
          }));
  out.set("problems", contest.problems);
  out.set("summary", contest.summary);
  return out;
}

// {bands: [[band, worked, confirmed, award], ...], messages, summary: [...], svg, caption: [...]}:
// the last log's grid squares.
val Grids() {
  const orvalgrid::GridsView& grids = LastGrids();
  val out = MapOf(grids.map);
  out.set("bands", Array(grids.bands, [](const orvalgrid::grids::BandRow& row) {
            return Array(row, [](const std::string& text) { return val(text); });
          }));
  out.set("messages", grids.messages);
  out.set("summary", Array(grids.summary, [](const std::string& line) { return val(line); }));
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(orvalgrid_page) {
  emscripten::function("state", &State);
  emscripten::function("pair", &Pair);
  emscripten::function("map", &Map);
  emscripten::function("almanac", &Almanac);
  emscripten::function("call", &Call);
  emscripten::function("callMap", &CallMap);
  emscripten::function("contest", &Contest);
  emscripten::function("grids", &Grids);
}
