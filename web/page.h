// The page's state behind its DOM: the window's two fields and six results, driven by the page's
// script through the field model as the windows drive it, and the page's own additions (a pair
// of any length in a unit, the map, the log). No browser here: every call returns plain data,
// and what the fields ask of the browser (a beep, the focus, the message box, the clipboard)
// waits in a queue that the script empties after each call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adif/log_annotation.h"
#include "calc/pass.h"
#include "calc/units.h"
#include "country/country_file.h"
#include "field/field_group.h"
#include "grids/worked_grids.h"

namespace orvalgrid {

// What a field asks of the browser, in the order it asked.
struct PageRequest {
  enum Kind { kBeep, kFocus, kReport, kClipboard } kind;
  int field;
  std::string text;  // the report's text, the text for the clipboard
};
// Each kind's name for the script.
inline constexpr const char* kRequestNames[] = {"beep", "focus", "report", "clipboard"};

// A field as the script shows it: its display text, what was typed in it (the blanks left out),
// both in UTF-8, and its selection.
struct FieldState {
  std::string text;
  std::string typed;
  int start = 0;
  int end = 0;
};

inline constexpr int kPageFields = 2;

// What the page shows and is asked to do.
struct PageState {
  std::array<FieldState, kPageFields> fields;
  std::array<std::string, kLabelCount> results;
  std::vector<PageRequest> requests;  // since the last state was taken
};

class Page {
 public:
  static constexpr int kFields = kPageFields;

  Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  ~Page();

  FieldControl& Field(int index);
  // A key of the browser's (KeyboardEvent.key: "ArrowLeft", "Home", ...), or a phone keyboard's
  // input type that stands for one ("deleteContentBackward"), pressed in a field: -1 when it is
  // not a field's key, else whether the field took it.
  int PressKey(int field, std::string_view key, bool shift, bool ctrl);
  // A command by the browser's name for it ("cut", "copy", "paste", "delete", "selectAll");
  // none for another name.
  void RunCommand(int field, std::string_view command);
  // A field's display text kept by the page from before, set through the field's own rule
  // (LocatorField::Restore).
  void Restore(int field, std::u16string_view text);
  // The text the next paste request takes (the browser hands it over with its paste event).
  void SetClipboard(std::u16string text) { clipboard_ = std::move(text); }

  // The fields, the six results' texts and the requests made since the last call (taken out).
  PageState State();

 private:
  class Host;
  // The window's change handler: the pass on both fields' texts, its texts into the results, a
  // fault reported.
  void Calc();
  void Request(PageRequest::Kind kind, int field, std::string text = {});

  std::array<std::unique_ptr<Host>, kFields> hosts_;
  std::array<std::unique_ptr<FieldControl>, kFields> fields_;
  FieldGroup group_{TabEnds::kOut};  // Tab goes on to the page's other controls at the ends
  std::array<std::string, kLabelCount> results_;
  std::vector<PageRequest> requests_;
  std::u16string clipboard_;
};

// A pair of 2 to 12 characters as the tool shows it with its long path in the unit: its
// captioned rows and what is wrong with it; neither while either text is empty.
struct PairView {
  std::vector<std::array<std::string, 2>> rows;  // caption, text
  std::vector<std::string> problems;
};
PairView PairOf(std::string_view locator1, std::string_view locator2, Unit unit);

// The sun and the moon at the pair's two ends as the tool shows them (--sun, --moon): the sun's
// lines for the UTC day of the time (UTC seconds), the moon's for the time; none while either
// text is empty or not a locator (the pair says what is wrong).
struct AlmanacView {
  std::vector<std::array<std::string, 2>> sun;  // caption, text
  std::vector<std::array<std::string, 2>> moon;
};
AlmanacView PairAlmanac(std::string_view locator1, std::string_view locator2, std::int64_t time);

// The map's texts are no smaller than this, in CSS pixels, however narrow the map is shown.
inline constexpr double kSmallestMapText = 11;

// The map of the pair as SVG, width pixels wide (CSS pixels: the width it is shown at), the
// night at the time (UTC seconds); its caption's lines as the page's own text, which wraps
// where a phone's width is too narrow for them, and not in the picture.
struct MapView {
  std::string svg;
  std::vector<std::string> caption;
};
MapView PairMap(std::string_view locator1, std::string_view locator2, Unit unit,
                std::int64_t nightAt, int width);

// A callsign's country from the country file, as the tool shows it (--call), with the path from
// the locator's true centre to the country's place where the locator is one, in the unit with
// its long path: its captioned rows and what is wrong; neither while the call is empty.
PairView CallOf(const country::CountryFile& file, std::string_view call, std::string_view locator,
                Unit unit);

// The map from the locator to the call's country, the place labelled with the call and the
// country; the locator's alone where the call has no country.
MapView CallMap(const country::CountryFile& file, std::string_view call, std::string_view locator,
                Unit unit, std::int64_t nightAt, int width);

// A log annotated in memory: its bytes with a DISTANCE in every record that gives both
// positions, the messages about the records that cannot be read, and the summary; progress told
// the bytes read as it goes. A --my-grid that is not a locator gives only its message, and so
// does a contest log, which has no records (kContestLogNotice).
struct AnnotatedLog {
  std::string bytes;
  std::string messages;
  std::string summary;
};
inline constexpr const char* kContestLogNotice =
    "a contest log (EDI), not a station log: open it under Contest log";
AnnotatedLog AnnotateLogBytes(std::string_view log, std::string_view myGrid,
                              const adif::ReadProgress& progress = {});

// A log's grid squares as the tool counts them (--grids, four characters, the award's
// confirmations): a row for each band, the messages about the records that cannot be counted, the
// summary's lines, and the map of every band's squares width pixels wide, centred on my locator
// (else the first record's own station; no map where neither is known).
struct GridsView {
  std::vector<grids::BandRow> bands;
  std::string messages;
  std::vector<std::string> summary;
  MapView map;
};
GridsView GridsOfLog(std::string_view log, std::string_view myGrid, int width);

}  // namespace orvalgrid
