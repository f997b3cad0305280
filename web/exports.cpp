// The functions the page's script calls: the page's one Page, and the pair, map and log
// functions, over C types. Texts come in as UTF-8 (UTF-16 where the field model takes it) and go
// out as UTF-8 that stays valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "numtext/decimal_point.h"
#include "web/page.h"

using orvalgrid::FieldCommand;
using orvalgrid::Page;
using orvalgrid::Unit;

namespace {

Page& ThePage() {
  static Page page;
  return page;
}

std::string& Returned() {
  static std::string text;
  return text;
}

const char* Return(std::string text) {
  Returned() = std::move(text);
  return Returned().c_str();
}

orvalgrid::AnnotatedLog& LastLog() {
  static orvalgrid::AnnotatedLog log;
  return log;
}

}  // namespace

extern "C" {

// The separator of the reader's language, as Intl.NumberFormat writes it.
EMSCRIPTEN_KEEPALIVE void og_use_decimal_point(const char* separator) {
  orvalgrid::UseDecimalPoint(separator);
}

EMSCRIPTEN_KEEPALIVE const char* og_state() { return Return(ThePage().State()); }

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

EMSCRIPTEN_KEEPALIVE void og_select(int field, int start, int end) {
  ThePage().Field(field).SelectRange(start, end);
}

EMSCRIPTEN_KEEPALIVE int og_claims_escape(int field) {
  return ThePage().Field(field).ClaimsEscape();
}

// unit: "km", "mi" or "nmi".
EMSCRIPTEN_KEEPALIVE const char* og_pair(const char* locator1, const char* locator2,
                                         const char* unit) {
  return Return(orvalgrid::PairJson(locator1, locator2,
                                    orvalgrid::UnitNamed(unit).value_or(Unit::kKilometres)));
}

EMSCRIPTEN_KEEPALIVE const char* og_map(const char* locator1, const char* locator2,
                                        const char* unit, double nightAt, int width) {
  return Return(orvalgrid::PairSvg(locator1, locator2,
                                   orvalgrid::UnitNamed(unit).value_or(Unit::kKilometres),
                                   static_cast<std::int64_t>(nightAt), width));
}

// The log's bytes annotated: og_log_bytes and og_log_size give them, og_log_messages and
// og_log_summary what the tool says on its error output.
EMSCRIPTEN_KEEPALIVE void og_annotate(const char* bytes, int size, const char* myGrid) {
  LastLog() =
      orvalgrid::AnnotateLogBytes(std::string_view(bytes, static_cast<std::size_t>(size)), myGrid);
}
EMSCRIPTEN_KEEPALIVE const char* og_log_bytes() { return LastLog().bytes.data(); }
EMSCRIPTEN_KEEPALIVE int og_log_size() { return static_cast<int>(LastLog().bytes.size()); }
EMSCRIPTEN_KEEPALIVE const char* og_log_messages() { return LastLog().messages.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* og_log_summary() { return LastLog().summary.c_str(); }

}  // extern "C"
