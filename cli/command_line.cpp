/*
 * Turns the program's arguments into one call of the function that does the work, and its result
 * into the exit status. Read collects the mode, flags, option values and operands; TargetOf folds
 * the mode, --map and --rotate into one Target bit; RunTarget tests the options against that bit,
 * has SettingsOf check their values, and runs the function that kTargetRows gives for the target
 * and the operands. Wrong usage travels back through these steps as an int status beside the
 * normal result. The tables carry most of the rules, so a new mode or option means new rows in
 * them.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "almanac/utc_time.h"
#include "calc/locator.h"
#include "calc/units.h"
#include "cli/almanac.h"
#include "cli/batch.h"
#include "cli/call.h"
#include "cli/contest_log.h"
#include "cli/grids.h"
#include "cli/listen.h"
#include "cli/locator_and_position.h"
#include "cli/log.h"
#include "cli/map_output.h"
#include "cli/pair.h"
#include "cli/rotate.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "digimode/listen_address.h"
#include "rotator/azimuth.h"
#include "rotator/protocol.h"

namespace orvalgrid {
namespace {

// Written whole for --help; a wrong command line gets just a pointer to it. Limits and defaults
// named in this text, such as 100 to 10000 pixels or the lengths of --length, are set apart from
// it in the constants below, and nothing ties the two together, so a change there needs the same
// change here.
constexpr const char* kUsage =
    "Usage: orvalgrid-qrb [--long-path] [--units U] LOC1 LOC2\n"
    "       orvalgrid-qrb [--long-path] [--units U] [-] < pairs\n"
    "       orvalgrid-qrb --adif [--my-grid LOC] [--overwrite] [--countries [--country-file F]]\n"
    "                     [--output FILE] [FILE]\n"
    "       orvalgrid-qrb --map [--time T] [--size PX] [--units U] [--output FILE] LOC1 LOC2\n"
    "       orvalgrid-qrb --map --adif [--my-grid LOC] [--size PX] [--units U] [--output FILE]\n"
    "                     [--countries [--country-file F]] [FILE]\n"
    "       orvalgrid-qrb --locator [--length N] LATITUDE LONGITUDE\n"
    "       orvalgrid-qrb --locator [--length N] [-] < coordinates\n"
    "       orvalgrid-qrb --position LOCATOR\n"
    "       orvalgrid-qrb --position [-] < locators\n"
    "       orvalgrid-qrb --rotate [--rotator HOST[:PORT]] [--long-path] LOC1 LOC2\n"
    "       orvalgrid-qrb --rotate [--rotator HOST[:PORT]] --azimuth DEG\n"
    "       orvalgrid-qrb --edi [--check] [--output FILE] [FILE]\n"
    "       orvalgrid-qrb --listen [--rotate [--rotator HOST[:PORT]]] [--log FILE]\n"
    "                     [--long-path] [--units U] [--country-file FILE] [ADDRESS[:PORT]]\n"
    "       orvalgrid-qrb --call [--my-grid LOC [--long-path] [--units U]]\n"
    "                     [--country-file FILE] CALL\n"
    "       orvalgrid-qrb --call [--my-grid LOC [--long-path] [--units U]]\n"
    "                     [--country-file FILE] [-] < calls\n"
    "       orvalgrid-qrb --rotate [--rotator HOST[:PORT]] [--long-path] --my-grid LOC --call "
    "CALL\n"
    "       orvalgrid-qrb --grids [--length 4|6] [--confirmed-by LIST] [--list] [--band B]\n"
    "                     [FILE]\n"
    "       orvalgrid-qrb --map --adif --grids [--length 4|6] [--confirmed-by LIST] [--band B]\n"
    "                     [--my-grid LOC] [--size PX] [--units U] [--output FILE] [FILE]\n"
    "       orvalgrid-qrb --sun [--date YYYY-MM-DD] LOC1 LOC2\n"
    "       orvalgrid-qrb --sun [--date YYYY-MM-DD] [-] < pairs\n"
    "       orvalgrid-qrb --moon [--time T] LOC1 LOC2\n"
    "       orvalgrid-qrb --moon [--time T] [-] < pairs\n"
    "       orvalgrid-qrb --sun|--moon --call [--date D|--time T] [--country-file FILE]\n"
    "                     LOC1 CALL\n"
    "Shows the positions of two Maidenhead locators, the distance (QRB) and the bearing\n"
    "from the first to the second, as the Orvalgrid window does for six characters.\n"
    "With no locators, or -, reads lines \"LOC1 LOC2\" (white space or comma between them)\n"
    "from standard input and writes one TAB-separated line for each: LOC1, LOC2, latitude 1,\n"
    "longitude 1, latitude 2, longitude 2, QRB, bearing.\n"
    "Locators of 2 to 12 characters are taken (the 11th and 12th are digits). Two of six\n"
    "characters give the window's texts; any other pair is computed between the true\n"
    "centres of the cells, with pi/180, and says so: a last line \"Centres: true centres of\n"
    "the cells\", or a last field \"true centres\" in batch mode.\n"
    "\n"
    "  --long-path   also the long path: the rest of the 6370 km great circle (QRB LP) and\n"
    "                the bearing turned by 180 degrees (Bearing LP), as QRB and bearing are\n"
    "                shown; two more fields in batch mode\n"
    "  --units U     distances in km (the default), mi (statute miles, 1.609344 km) or nmi\n"
    "                (nautical miles, 1.852 km): \"635.4095 mi\"\n"
    "  --adif        reads an ADIF log (.adi) from FILE or standard input and writes it with a\n"
    "                DISTANCE field in km in every QSO record whose two positions it gives,\n"
    "                nothing else changed; a summary and the records that cannot be read on\n"
    "                standard error\n"
    "  --my-grid LOC the own station's locator for records without MY_GRIDSQUARE, MY_LAT/MY_LON;\n"
    "                with --call, where the QRB and bearing start\n"
    "  --overwrite   replaces a DISTANCE a record has (else it is kept)\n"
    "  --countries   with --adif, adds DXCC, CQZ, ITUZ and CONT from the country file to each\n"
    "                record with a CALL that lacks them (never changing one it has); with\n"
    "                --map --adif, draws a record without a locator at its CALL's country, a\n"
    "                ring in place of a dot\n"
    "  --output FILE writes the log or the map to FILE, which takes its place only once it is\n"
    "                complete; a log may be written over the log read, a map never\n"
    "  --map         draws a great-circle map as SVG: azimuthal equidistant, centred on LOC1,\n"
    "                with the short path to LOC2 (bold), the long path (dashed), QRB and\n"
    "                bearing, and the night shaded; with --adif, a dot for every contact of\n"
    "                the log, centred on the own station (--my-grid, else the first record's)\n"
    "  --time T      the time of the night shown, or of the moon, in UTC: 2026-12-17T16:40Z\n"
    "                (default: now)\n"
    "  --size PX     the map's width in pixels, 100 to 10000 (default 800)\n"
    "  --locator     the locator of the cell that holds a point, found by exact comparison:\n"
    "                decimal degrees (52.0208, -0.5) or degrees and minutes (\"52* 1'\"), or\n"
    "                either with N/S or E/W after it; batch lines \"LATITUDE LONGITUDE\" give\n"
    "                both echoed and the locator\n"
    "  --length N    the locator's length: 2, 4, 6 (the default), 8, 10 or 12\n"
    "  --position    the true centre of a locator of 2 to 12 characters in decimal degrees,\n"
    "                exact and rounded to six decimals; for six characters also the window's\n"
    "                centre, which its short decimals (0.04166, 0.0208, 0.08333) place\n"
    "                slightly apart; batch lines \"LOCATOR\" give it echoed and the four values\n"
    "  --rotate      then turns the antenna to the bearing (with --long-path the long path's)\n"
    "                through the rotator daemon (rotctld) and follows the turn until the\n"
    "                rotator arrives: on a terminal one line written over (\"Rotator: 87.3* ->\n"
    "                148.9*\"), else a line as it starts and one as it arrives; Ctrl+C stops it\n"
    "  --rotator A   the daemon's address, HOST or HOST:PORT ([::1]:4533 for IPv6); default\n"
    "                the environment's ORVALGRID_ROTATOR, else 127.0.0.1:4533\n"
    "  --azimuth DEG with --rotate, turns to a bearing given in degrees, 0 to 360\n"
    "  --edi         reads a VHF contest log (EDI, REG1TEST) from FILE or standard input and\n"
    "                writes it with every QSO's points, CQSOP, CODXC and CToSc by the IARU\n"
    "                Region 1 rule (111.2 km a degree of arc between the locators' centres,\n"
    "                truncated, plus 1 km; times the band multiplier where the log's points\n"
    "                have it), every other byte as it was; the summary on standard error\n"
    "  --check       with --edi, writes no log: a line for every QSO or total whose claim\n"
    "                differs (\"line 23: OZ9SIG JO65ER: claimed 7, rule 6\")\n"
    "  --listen      follows the digital-mode program through its UDP messages, on\n"
    "                127.0.0.1:2237 or the ADDRESS[:PORT] given (a group from 224.0.0.0 to\n"
    "                239.255.255.255 is joined, on this machine's loopback): a line whenever\n"
    "                the pair worked changes, the DX call, a TAB and the pair's batch line\n"
    "                (DE grid, DX grid, ...); a DX call whose grid is not known yet is placed at\n"
    "                its country (an empty DX grid, the last field \"country\"); with --rotate\n"
    "                the antenna turns to each new DX station; Ctrl+C (or a closed terminal)\n"
    "                ends it\n"
    "  --log FILE    with --listen, appends every QSO the program logs to the ADIF file\n"
    "                FILE with its DISTANCE, as --adif writes it, within a second or two (a\n"
    "                new file gets a header)\n"
    "  --call        a callsign's country from the country file (cty.csv or cty.dat): its\n"
    "                name, DXCC number, continent, CQ and ITU zones, place (east-positive) and\n"
    "                UTC offset; with --my-grid the QRB and bearing from the locator's true\n"
    "                centre to that place, which is the country's, not the station's; batch\n"
    "                lines \"CALL\" give the call and those fields, TAB-separated\n"
    "  --grids       the grid squares of an ADIF log's QSOs, per band (BAND, else FREQ; SAT\n"
    "                for PROP_MODE SAT): a line per band, lowest first, TAB-separated: band,\n"
    "                squares worked, squares confirmed, the VUCC award's threshold; a square\n"
    "                is GRIDSQUARE's first four characters, or each of VUCC_GRIDS's; the\n"
    "                summary, the own squares (MY_GRIDSQUARE) and the records that cannot be\n"
    "                read on standard error; with --map --adif, each square drawn as its cell\n"
    "  --length 4|6  with --grids, squares of four characters (the default) or six\n"
    "  --confirmed-by LIST  the confirmations that count, comma-separated: lotw, card, eqsl\n"
    "                (default lotw,card: LOTW_QSL_RCVD or QSL_RCVD Y or V)\n"
    "  --list        with --grids, a line per square: band, square, the first QSO's call and\n"
    "                date (YYYYMMDD, by QSO_DATE and TIME_ON), \"confirmed\" or nothing\n"
    "  --band B      with --grids, only that band (6m, 2m, 70cm, SAT, ...)\n"
    "  --sun         sunrise and sunset at both ends (the sun's centre 0.833 degrees below the\n"
    "                horizon) within the UTC day, to the minute, and the common grey line: the\n"
    "                times both ends are between civil dawn or dusk (6 degrees below) and\n"
    "                sunrise or sunset; batch lines \"LOC1 LOC2\" give LOC1, LOC2, sunrise 1,\n"
    "                sunset 1, sunrise 2, sunset 2 (HH:MM, \"up all day\", \"down all day\" or\n"
    "                \"none\") and the windows, TAB-separated\n"
    "  --date D      with --sun, the UTC day, 2026-12-17 (default: today)\n"
    "  --moon        the moon's azimuth and elevation (refracted) at both ends at the time,\n"
    "                moonrise and moonset (its upper limb on the horizon) within its UTC day,\n"
    "                and the common moon window: the times it is up at both ends, for EME;\n"
    "                batch lines give LOC1, LOC2, azimuth 1, elevation 1, azimuth 2, elevation\n"
    "                2, moonrise 1, moonset 1, moonrise 2, moonset 2 (HH:MM or \"none\") and\n"
    "                the windows; --sun and --moon take the true centres of the locators;\n"
    "                with --call, a call in place of LOC2, at its country's place\n"
    "  --country-file FILE  the country file; default the environment's\n"
    "                ORVALGRID_COUNTRY_FILE, else cty.csv or cty.dat in ~/.local/share/orvalgrid/\n"
    "                (%APPDATA%\\Orvalgrid\\), else the system's (/usr/share/hamradio-files/)\n"
    "  --            ends the options (a negative number is never taken for one)\n"
    "  --help, --version\n"
    "\n"
    "Examples: orvalgrid-qrb JO92LA KN23SW\n"
    "          orvalgrid-qrb --units mi --long-path JO92 KN23\n"
    "          orvalgrid-qrb --adif --my-grid JO92LA --output log.adi log.adi\n"
    "          orvalgrid-qrb --map --output map.svg JO92LA KN23SW\n"
    "          orvalgrid-qrb --rotate --rotator shack:4533 JO92LA KN23SW\n"
    "          orvalgrid-qrb --edi --check contest.edi\n"
    "          orvalgrid-qrb --listen --rotate --log station.adi 224.0.0.1:2237\n"
    "          orvalgrid-qrb --call --my-grid JO62QM YO3ABC\n"
    "          orvalgrid-qrb --grids --confirmed-by lotw station.adi\n"
    "          orvalgrid-qrb --sun --date 2026-12-17 JO92LA KN23SW\n"
    "\n"
    "Exit status: 0 all good, 1 a value, line or record was not understood, a file could not\n"
    "be read or written, or a turn failed, 2 wrong usage, 130 a turn stopped by Ctrl+C.\n"
    "With --edi: 0 everything agrees, 1 something differs or cannot be checked, 2 wrong usage\n"
    "or a log that cannot be read or written.\n"
    "With --listen: 0 ended by Ctrl+C, 1 the port could not be opened or a QSO could not be\n"
    "written to the log.\n";

// Wrong usage: what is wrong, in one line, and where the usage is, as the GNU tools say it.
int Wrong(const std::string& message) {
  // Returns the status 2 itself, so that a caller can write "return Wrong(...)" whether it returns
  // an int, an optional status or a variant that holds one.
  Say(stderr, message);
  std::fputs("Try 'orvalgrid-qrb --help'.\n", stderr);
  return 2;
}

// The values index kModeOptions and the targets in TargetOf, so a new mode goes before kCount and
// at the same place in both arrays. The static_asserts compare the counts, not the order: two
// entries swapped in one array would still compile.
enum class Mode {
  kPair,
  kLocator,
  kPosition,
  kLog,
  kContestLog,
  kListen,
  kCall,
  kGrids,
  kSun,
  kMoon,
  kCount
};

// In the order of Mode. The first entry stands for kPair, the mode that no option names, which is
// why Read starts its search at the second.
constexpr std::string_view kModeOptions[] = {"",      "--locator", "--position", "--adif",
                                             "--edi", "--listen",  "--call",     "--grids",
                                             "--sun", "--moon"};
static_assert(std::size(kModeOptions) == static_cast<std::size_t>(Mode::kCount),
              "an option for each mode");

// Compared as text, so "06" or "+6" is refused although it would read as a number.
constexpr std::string_view kLengths[] = {"2", "4", "6", "8", "10", "12"};
constexpr std::string_view kSquareLengths[] = {"4", "6"};  // of --grids

// Lets negative coordinates such as -0.5 or -.5 stand as operands without "--" before them. Only
// the character after the minus sign is looked at, so "-5x" counts as an operand too and is judged
// later by the mode that gets it. The cast is needed because std::isdigit is undefined for a
// negative char.
bool IsNumber(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' &&
         (std::isdigit(static_cast<unsigned char>(argument[1])) || argument[1] == '.');
}

// What the tool is asked to do: a mode, drawn as a map or not.
enum Target : unsigned {
  // One bit for each target, so that a set of targets fits in one unsigned (OptionRow::targets)
  // and membership is a single &. A new target takes the next power of two.
  kPairs = 1,
  kLocators = 2,
  kPositions = 4,
  kLog = 8,
  kPairMap = 16,
  kLogMap = 32,
  kTurn = 64,
  kContest = 128,
  kListen = 256,
  kListenTurn = 512,  // listening, the antenna turned to each new DX grid
  kCalls = 1024,
  kCallTurn = 2048,  // the antenna turned to a call's country
  kGrids = 4096,
  kGridMap = 8192,
  kSunTimes = 16384,
  kMoonTimes = 32768,
};

// Picks the target by the mode and the two flags. A flag that does not fit is not reported here:
// the result is then a target without that flag's bit, and RunTarget refuses it. For --map
// --rotate with two locators the first test fails because of map, the result is kPairMap, and
// --rotate is refused as kPairMap is no turning target.
Target TargetOf(Mode mode, bool map, bool rotate) {
  constexpr Target kTargets[] = {kPairs,  kLocators, kPositions, kLog,      kContest,
                                 kListen, kCalls,    kGrids,     kSunTimes, kMoonTimes};
  static_assert(std::size(kTargets) == static_cast<std::size_t>(Mode::kCount),
                "a target for each mode");
  if (rotate && !map && mode == Mode::kPair) return kTurn;
  if (rotate && mode == Mode::kListen) return kListenTurn;
  if (rotate && mode == Mode::kCall) return kCallTurn;
  if (map && mode == Mode::kPair) return kPairMap;
  if (map && mode == Mode::kLog) return kLogMap;
  if (map && mode == Mode::kGrids) return kGridMap;
  // Reached when no flag changes the target, or when one was given that the mode has no use for,
  // as in --sun --map, which gives kSunTimes.
  return kTargets[static_cast<int>(mode)];
}

// The options beyond the modes: each goes with some targets, and a valued one takes its value
// as the next argument or after "=".
struct OptionRow {
  // Written with its dashes; Read uses this view as the key of the given options, and SettingsOf
  // looks them up by the same text.
  std::string_view name;
  // The Target bits the option is accepted with, joined by |.
  unsigned targets;
  // False for a flag, for which a value after "=" makes the argument an unknown option.
  bool valued;
  const char* goesWith;  // the message for another target
};

// Read accepts an option when its name is here, and RunTarget accepts it for a target when the two
// share a bit. --length has 2 | 4096 | 8192 = 12290; with --grids the target is 4096, the & is not
// zero and it passes, while with --sun, 16384, the & is 0 and its message is shown. A row allows
// an option but cannot demand one, and conditions between two options are tested in RunTarget. A
// new row also needs its value taken in SettingsOf.
constexpr OptionRow kOptions[] = {
    {"--long-path", kPairs | kTurn | kListen | kListenTurn | kCalls | kCallTurn, false,
     "--long-path goes with pairs of locators, --listen and --call"},
    {"--units",
     kPairs | kPairMap | kLogMap | kGridMap | kTurn | kListen | kListenTurn | kCalls | kCallTurn,
     true,
     "--units goes with pairs of locators, maps and --call; a log's DISTANCE is always in km"},
    {"--length", kLocators | kGrids | kGridMap, true, "--length goes with --locator and --grids"},
    {"--my-grid", kLog | kLogMap | kCalls | kCallTurn | kGridMap, true,
     "--my-grid goes with --adif and --call"},
    {"--country-file",
     kCalls | kCallTurn | kLog | kLogMap | kListen | kListenTurn | kSunTimes | kMoonTimes, true,
     "--country-file goes with --call, --listen and --adif --countries"},
    {"--countries", kLog | kLogMap, false, "--countries goes with --adif"},
    {"--overwrite", kLog, false, "--overwrite goes with --adif"},
    {"--output", kLog | kPairMap | kLogMap | kGridMap | kContest, true,
     "--output goes with --adif, --edi and --map"},
    {"--check", kContest, false, "--check goes with --edi"},
    {"--time", kPairMap | kMoonTimes, true,
     "--time goes with --map of a pair of locators and --moon"},
    {"--date", kSunTimes, true, "--date goes with --sun"},
    {"--size", kPairMap | kLogMap | kGridMap, true, "--size goes with --map"},
    {"--confirmed-by", kGrids | kGridMap, true, "--confirmed-by goes with --grids"},
    {"--list", kGrids, false, "--list goes with --grids without --map"},
    {"--band", kGrids | kGridMap, true, "--band goes with --grids"},
    {"--rotator", kTurn | kListenTurn | kCallTurn, true, "--rotator goes with --rotate"},
    {"--log", kListen | kListenTurn, true, "--log goes with --listen"},
    {"--azimuth", kTurn, true, "--azimuth goes with --rotate"},
};

// The pointer leads into the constant table, so it and the row's name stay valid for the whole
// run. Null means that there is no such option.
const OptionRow* OptionNamed(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// A map's width: whole pixels, within reason.
constexpr int kSmallestMap = 100;
// Both limits are accepted widths, and the message of a wrong --size is built from them.
constexpr int kLargestMap = 10000;

// None unless the whole text is one number in the range. "800px" stops at the p, so end is not the
// end of the text; "99" is below the range; a number too large for an int comes back as an error;
// a leading space or plus sign is not taken by std::from_chars.
std::optional<int> MapWidth(std::string_view text) {
  int width = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (error != std::errc() || end != text.data() + text.size() || width < kSmallestMap ||
      width > kLargestMap) {
    return std::nullopt;
  }
  return width;
}

// What the command line says, read but not yet checked: the mode, drawn as a map or not, the
// options given with their values ("" for a flag), and the operands.
struct Arguments {
  // Also means that no mode option has been seen yet, which ChooseMode relies on.
  Mode mode = Mode::kPair;
  bool map = false;
  bool rotate = false;
  std::optional<Mode> joined;  // a mode that reads its input for this one (kModePairs)
  // The keys are views of the names in kOptions and the values are views of argv, so nothing is
  // copied and both outlive the run. Options sit here in the order of their names, not as they
  // were typed.
  std::map<std::string_view, std::string_view> given;
  // Views of argv in the order typed. A lone "-" is kept here as well; RunTarget gives it its
  // meaning.
  std::vector<std::string_view> operands;
};

// Modes that go together: the first reads the input of the second, which is the mode (a log's
// grid squares from an ADIF log, the sun or the moon at a call's country).
struct ModePair {
  Mode joined;
  Mode mode;
};
constexpr ModePair kModePairs[] = {
    {Mode::kLog, Mode::kGrids},
    {Mode::kCall, Mode::kSun},
    {Mode::kCall, Mode::kMoon},
};

// The mode an option names into read; the exit status of wrong usage for one given twice, or
// beside another mode.
std::optional<int> ChooseMode(Arguments& read, Mode named) {
  // named comes from the search in Read, which skips the first entry, so it is not kPair and the
  // option has a text to show in the messages.
  const std::string option(kModeOptions[static_cast<int>(named)]);
  if (read.mode == named || read.joined == named) return Wrong(option + " is given twice");
  for (const ModePair& pair : kModePairs) {
    // The two modes may come in either order: --call --sun and --sun --call both end with kSun as
    // the mode and kCall as joined. At most one pair is made. A third mode falls through to the
    // refusal below, so --sun --call --moon is answered with "--sun and --moon exclude each
    // other".
    if (!read.joined && ((named == pair.joined && read.mode == pair.mode) ||
                         (named == pair.mode && read.mode == pair.joined))) {
      read.joined = pair.joined;
      read.mode = pair.mode;
      return std::nullopt;
    }
  }
  // A mode other than the starting kPair was named earlier and forms no pair with this one.
  if (read.mode != Mode::kPair) {
    return Wrong(std::string(kModeOptions[static_cast<int>(read.mode)]) + " and " + option +
                 " exclude each other");
  }
  read.mode = named;
  return std::nullopt;
}

// The arguments, or the exit status where they are answered at once: --help, --version, or
// wrong usage.
std::variant<Arguments, int> Read(int argc, char** argv) {
  // Filled from left to right; the first argument that is wrong ends the reading with its status.
  // Whether the options suit the mode cannot be known before the last argument, so that is left to
  // RunTarget.
  Arguments read;
  bool optionsEnded = false;
  const auto twice = [](std::string_view option) {
    return Wrong(std::string(option) + " is given twice");
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Must come before the tests for options: it takes a lone "-", texts without a dash, negative
    // numbers and whatever follows "--". The length is tested before the first character is read,
    // so an empty argument becomes an operand as well.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-' || IsNumber(argument)) {
      read.operands.push_back(argument);
    } else if (argument == "--") {
      // The "--" itself is dropped; after it even "--map" is an operand.
      optionsEnded = true;
    } else if (argument == "--help" || argument == "--version") {
      // argc counts the program's name, so 2 means that this is the sole argument.
      if (argc != 2) return Wrong(std::string(argument) + " goes alone");
      if (argument == "--help") {
        WriteUsage(stdout);
      } else {
        Put(stdout, "orvalgrid-qrb " ORVALGRID_VERSION "\n");
      }
      // The 0 travels as a status, so RunTarget returns at once, and RunCommandLine still checks
      // that the text reached standard output.
      return 0;
    } else if (argument == "--map" || argument == "--rotate") {
      // Bound to the flag named, so one test and one assignment serve both options.
      bool& flag = argument == "--map" ? read.map : read.rotate;
      if (flag) return twice(argument);
      flag = true;
    } else if (const auto chosen =
                   std::find(std::begin(kModeOptions) + 1, std::end(kModeOptions), argument);
               chosen != std::end(kModeOptions)) {
      // The place in kModeOptions is the mode's value, since both keep the same order.
      const auto named = static_cast<Mode>(chosen - std::begin(kModeOptions));
      if (const std::optional<int> wrong = ChooseMode(read, named)) return *wrong;
    } else {
      // Without "=" the position is npos and substr gives the whole argument. Modes and flags like
      // --map were compared whole above, so "--map=1" arrives here, finds no row and is an unknown
      // option.
      const std::size_t equals = argument.find('=');
      const OptionRow* option = OptionNamed(argument.substr(0, equals));
      if (!option || (!option->valued && equals != std::string_view::npos)) {
        return Wrong("unknown option '" + std::string(argument) + "'");
      }
      std::string_view value;
      if (equals != std::string_view::npos) {
        // Split at the first "=", so "--output=a=b" names the file a=b.
        value = argument.substr(equals + 1);
      } else if (option->valued) {
        // The next argument is the value as it stands, even with a leading dash, so "--azimuth -5"
        // reaches the check of the range and its message. Advancing i keeps the loop from reading
        // the value again as an argument.
        if (++i == argc) return Wrong(std::string(option->name) + " takes a value");
        value = argv[i];
      }
      // emplace does not replace an entry, and its second is false when the name was there. The
      // key is the row's name and not the argument, so "--size 800" and "--size=900" count as the
      // same option given twice.
      if (!read.given.emplace(option->name, value).second) return twice(option->name);
    }
  }
  return read;
}

// Options that another one given makes do nothing: wrong usage, not a silent choice.
struct ExclusionRow {
  // The pair is refused when both are given, in whatever order; each of the two may be fine alone
  // with the target.
  std::string_view option;
  std::string_view other;
  const char* message;
};
// Tested after the options have been matched with the target, so a row needs only pairs that some
// target accepts together.
constexpr ExclusionRow kExclusions[] = {
    {"--check", "--output", "--output goes with --edi without --check, which writes no log"},
};

// The options' values, checked.
struct Settings {
  // The length of the locator that --locator gives. The squares of --grids have their own in
  // grids.count.length, although both are set by --length.
  int length = kLocatorLength;
  PairOptions pair;
  // --my-grid, --output and --country-file are wanted by several modes; SettingsOf copies each
  // value into the settings of all that use it, so a function gets what it needs from its own
  // options.
  LogOptions log;
  MapOptions map;
  RotateOptions rotate;
  ContestLogOptions contest;
  ListenOptions listen;
  CallOptions call;
  GridsOptions grids;
  AlmanacOptions almanac;
};

// The settings of the options given, or the exit status of wrong usage.
// The options given, each by its name: its value (empty for a flag), none when not given.
class Given {
 public:
  // Keeps a reference, so the map must outlive this object; in SettingsOf it is the caller's.
  explicit Given(const std::map<std::string_view, std::string_view>& given) : given_(given) {}
  // Tells an option not given from one given without a value, which is how flags are read:
  // has_value() alone decides.
  std::optional<std::string_view> operator()(std::string_view name) const {
    const auto found = given_.find(name);
    if (found == given_.end()) return std::nullopt;
    return found->second;
  }

 private:
  const std::map<std::string_view, std::string_view>& given_;
};

// The map's size and time into map; the exit status of wrong usage for a wrong one.
std::optional<int> TakeMapOptions(const Given& value, MapOptions& map) {
  // Now is the default for the almanac too: SettingsOf hands nightAt on after this function,
  // whether or not --time has replaced it.
  map.nightAt = std::time(nullptr);
  if (const auto text = value("--size")) {
    const std::optional<int> width = MapWidth(*text);
    // The width is left at the default of MapOptions unless --size is given and in range.
    if (!width) {
      return Wrong("--size takes a width in pixels from " + std::to_string(kSmallestMap) + " to " +
                   std::to_string(kLargestMap) + ", not '" + std::string(*text) + "'");
    }
    map.width = *width;
  }
  if (const auto text = value("--time")) {
    const std::optional<std::int64_t> time = ParseUtc(*text);
    if (!time) {
      return Wrong("--time takes a UTC date and time, 2026-12-17T16:40Z, not '" +
                   std::string(*text) + "'");
    }
    map.nightAt = *time;
  }
  return std::nullopt;
}

// The almanac's body and time (--time's, --date's or now) into almanac; the exit status of
// wrong usage for a wrong date.
std::optional<int> TakeAlmanacOptions(const Given& value, Target target, std::int64_t time,
                                      AlmanacOptions& almanac) {
  // Other targets get kSun as well; the value matters just for --sun and --moon, which share their
  // functions in kTargetRows and differ by it.
  almanac.body = target == kMoonTimes ? AlmanacOptions::Body::kMoon : AlmanacOptions::Body::kSun;
  almanac.time = time;
  // Does not compete with --time: kOptions lets --date through for --sun alone, where --time is
  // refused, so time is now or --time's value for the moon and now or --date's for the sun.
  if (const auto text = value("--date")) {
    const std::optional<std::int64_t> day = ParseUtcDate(*text);
    if (!day) return Wrong("--date takes a UTC date, 2026-12-17, not '" + std::string(*text) + "'");
    almanac.time = *day;
  }
  return std::nullopt;
}

// The rotator daemon's address (the option's, else the environment's) and the azimuth to turn
// to into rotate; the exit status of wrong usage for a wrong one.
std::optional<int> TakeRotatorOptions(const Given& value, RotateOptions& rotate) {
  // The option comes before the environment, and a variable that is unset or set to nothing leaves
  // the default address of RotateOptions in place.
  const char* environment = std::getenv("ORVALGRID_ROTATOR");
  const std::optional<std::string_view> rotatorText =
      value("--rotator") ? value("--rotator")
      : environment != nullptr && *environment != '\0'
          ? std::optional<std::string_view>(environment)
          : std::nullopt;
  if (rotatorText) {
    // A malformed address is thrown as a NetworkError; caught here, it becomes wrong usage with
    // status 2 before anything has started.
    try {
      rotate.rotator = rotator::DaemonAddress(*rotatorText);
    } catch (const net::NetworkError& e) {
      return Wrong(e.what());
    }
  }
  if (const auto text = value("--azimuth")) {
    const std::optional<double> degrees = rotator::ParseDecimal(*text);
    // Both ends are taken: 0 and 360 are accepted, -5 and 360.5 are refused.
    if (!degrees || *degrees < 0 || *degrees > 360) {
      return Wrong("--azimuth takes a bearing in degrees from 0 to 360, not '" +
                   std::string(*text) + "'");
    }
    // The double above serves just for the range; the tenths are made from the text itself. The
    // copy into a std::string is needed for c_str(), since a string_view need not end in a null
    // character.
    rotate.azimuthTenths = rotator::BearingTenths(FromDecimal(std::string(*text).c_str()));
  }
  return std::nullopt;
}

// The locator's or the squares' length and the grid squares' options into settings; the exit
// status of wrong usage for a wrong one.
std::optional<int> TakeLengthAndGrids(const Given& value, bool grids, Settings& settings) {
  // --length has two meanings: with grid squares it may be 4 or 6, otherwise one of the locator
  // lengths. The same flag picks the list, the message and the field that is set, so that
  // "--length 8" passes with --locator and is refused with --grids.
  const std::span<const std::string_view> lengths =
      grids ? std::span<const std::string_view>(kSquareLengths) : kLengths;
  if (const auto text = value("--length")) {
    // An exact match with a text of the list, so std::stoi below sees plain digits and cannot
    // throw.
    const auto accepted = std::find(lengths.begin(), lengths.end(), *text);
    if (accepted == lengths.end()) {
      return Wrong(std::string(grids ? "--length takes 4 or 6 with --grids"
                                     : "--length takes 2, 4, 6, 8, 10 or 12") +
                   ", not '" + std::string(*text) + "'");
    }
    (grids ? settings.grids.count.length : settings.length) = std::stoi(std::string(*text));
  }
  if (const auto text = value("--confirmed-by")) {
    const std::optional<grids::Services> services = grids::ServicesNamed(*text);
    // A list with a name that is not understood is refused whole. Without the option confirmedBy
    // keeps the default of its struct.
    if (!services) {
      return Wrong("--confirmed-by takes lotw, card and eqsl, comma-separated, not '" +
                   std::string(*text) + "'");
    }
    settings.grids.count.confirmedBy = *services;
  }
  if (const auto text = value("--band")) {
    // Stored before it is tested; for an unknown band the status is returned and the caller drops
    // the settings with it.
    settings.grids.band = grids::BandNamed(*text);
    if (!settings.grids.band) {
      return Wrong("--band takes a band as ADIF names it (6m, 2m, 70cm, SAT, ...), not '" +
                   std::string(*text) + "'");
    }
  }
  settings.grids.list = value("--list").has_value();
  return std::nullopt;
}

// Gives the checked settings, or the status for the first wrong value. RunTarget calls it after it
// has matched the options with the target, so a value found here belongs to the target, and what
// was not given stays at the default of its struct. The values are copied into strings of their
// own where a later step keeps them.
std::variant<Settings, int> SettingsOf(const std::map<std::string_view, std::string_view>& given,
                                       Target target) {
  const Given value(given);
  Settings settings;
  // The first argument that depends on the target: for the two grid targets --length means the
  // squares and not the locator.
  if (const std::optional<int> wrong =
          TakeLengthAndGrids(value, (target & (kGrids | kGridMap)) != 0, settings)) {
    return *wrong;
  }
  settings.pair.longPath = value("--long-path").has_value();
  if (const auto text = value("--units")) {
    const std::optional<Unit> unit = UnitNamed(*text);
    if (!unit) return Wrong("--units takes km, mi or nmi, not '" + std::string(*text) + "'");
    settings.pair.unit = *unit;
  }
  settings.log.overwrite = value("--overwrite").has_value();
  if (const auto grid = value("--my-grid")) settings.log.myGrid = std::string(*grid);
  // One --output serves the log, the contest log and the map. The copies into contest and map
  // below are taken from here, so this line must stay before them.
  if (const auto output = value("--output")) settings.log.output = std::string(*output);
  settings.contest.check = value("--check").has_value();
  settings.contest.output = settings.log.output;
  // pair.unit has to be final by now, as the map gets a copy; the same holds for the copy of pair
  // into call at the end.
  settings.map.unit = settings.pair.unit;
  settings.map.output = settings.log.output;
  // Goes before the almanac, whose time is map.nightAt: now, or --time if that was given. In the
  // other order the moon would be computed for a time not yet set.
  if (const std::optional<int> wrong = TakeMapOptions(value, settings.map)) return *wrong;
  if (const std::optional<int> wrong =
          TakeAlmanacOptions(value, target, settings.map.nightAt, settings.almanac)) {
    return *wrong;
  }
  if (const std::optional<int> wrong = TakeRotatorOptions(value, settings.rotate)) return *wrong;
  if (const auto log = value("--log")) settings.listen.log = std::string(*log);
  // Taken into call first and copied from there to the log and to listening; RunTarget copies it
  // to the almanac in the same way.
  if (const auto file = value("--country-file")) settings.call.countryFile = std::string(*file);
  settings.log.countries = value("--countries").has_value();
  settings.log.countryFile = settings.call.countryFile;
  settings.listen.countryFile = settings.call.countryFile;
  // The starting locator of a call's path is the value of --my-grid that was stored for the log.
  settings.call.myGrid = settings.log.myGrid;
  settings.call.pair = settings.pair;
  return settings;
}

using Operands = std::span<const std::string_view>;

// What each target does with no operand or "-" (standard input), and with as many operands as
// it takes.
struct TargetRow {
  Target target;
  // The exact number of operands for withOperands. RunTarget compares it before the call, so the
  // functions may index their operands without a test.
  std::size_t operands;
  int (*fromInput)(const Settings& s);  // none: the target needs its operands
  // Gets the operands as typed; what they mean and whether they are valid is checked by the
  // function called.
  int (*withOperands)(const Settings& s, Operands o);
  // Shown when the number of operands fits neither way to run the target.
  const char* wrongCount;
};

// The settings are const, so the file's name goes into a copy. Used in the rows that take one
// operand, where o[0] exists. Without a call of it input keeps its default, which is how the same
// options stand for standard input.
LogOptions LogOf(const Settings& s, Operands o) {
  LogOptions log = s.log;
  log.input = std::string(o[0]);
  return log;
}

// As LogOf does it, for the contest log's own options.
ContestLogOptions ContestOf(const Settings& s, Operands o) {
  ContestLogOptions contest = s.contest;
  contest.input = std::string(o[0]);
  return contest;
}

// Listens on the address that ListenOptions starts with. It serves --listen with and without
// --rotate, since listen.turn already tells the two apart.
int ListenOnTheDefault(const Settings& s) { return Listen(s.listen, s.pair, stdout, stderr); }

// The address is an operand and not an option, so it is checked here and not in SettingsOf. Just
// the parsing stands inside the try: an error thrown by Listen itself would not be reported as
// wrong usage.
int ListenOnTheAddress(const Settings& s, Operands o) {
  ListenOptions listen = s.listen;
  try {
    listen.address = digimode::ParseListenAddress(o[0]);
  } catch (const net::NetworkError& e) {
    return Wrong(e.what());
  }
  return Listen(listen, s.pair, stdout, stderr);
}

// One function for the sun and the moon, as almanac.body carries the choice.
int AlmanacFromInput(const Settings& s) {
  return RunAlmanacBatch(s.almanac, STDIN_FILENO, stdout, stderr);
}

// The second operand is a locator or a call; almanac.toCall, set in RunTarget, says which.
int ShowAlmanacOf(const Settings& s, Operands o) {
  return ShowAlmanac(o[0], o[1], s.almanac, stdout, stderr);
}

// One text for --sun and --moon, with or without --call, because they share the same rows.
constexpr const char* kAlmanacOperands =
    "expected two locators (with --call a locator and a call), or none to read standard input";

constexpr const char* kListenOperands =
    "--listen takes one address, ADDRESS or ADDRESS:PORT, or none for 127.0.0.1:2237";

// Used for a wrong number of calls and also for a missing --my-grid.
constexpr const char* kCallTurnOperands =
    "--rotate --call takes one call, and --my-grid LOC where the bearing starts";

// Used in three places: for a wrong number of locators, for --azimuth beside two locators, and for
// no locators without a usable --azimuth.
constexpr const char* kTurnOperands =
    "--rotate takes two locators, or --azimuth DEG without them and without --long-path";

// Rows are found by their target, so their order is free, but each Target needs one: RunTarget
// uses the row it finds without a test. The lambdas capture nothing and so convert to the plain
// function pointers of TargetRow.
constexpr TargetRow kTargetRows[] = {
    {kPairs, 2,
     [](const Settings& s) {
       // RunBatch calls the factory for a new handler for each chunk of lines; the settings it
       // refers to live in RunTarget until the batch is done.
       return RunBatch(STDIN_FILENO, stdout, stderr, [&] { return PairLines(s.pair); });
     },
     [](const Settings& s, Operands o) { return ShowPair(o[0], o[1], s.pair, stdout, stderr); },
     "expected two locators, or none to read standard input"},
    {kLocators, 2,
     [](const Settings& s) {
       return RunBatch(STDIN_FILENO, stdout, stderr, [&] { return LocatorLines(s.length); });
     },
     [](const Settings& s, Operands o) {
       return ShowLocator(o[0], o[1], s.length, stdout, stderr);
     },
     "expected a latitude and a longitude, or none to read standard input"},
    {kPositions, 1,
     [](const Settings&) { return RunBatch(STDIN_FILENO, stdout, stderr, PositionLines); },
     [](const Settings&, Operands o) { return ShowPosition(o[0], stdout, stderr); },
     "expected one locator, or none to read standard input"},
    {kLog, 1, [](const Settings& s) { return AnnotateLog(s.log, stdout, stderr); },
     [](const Settings& s, Operands o) { return AnnotateLog(LogOf(s, o), stdout, stderr); },
     "expected one log file, or none to read standard input"},
    {kPairMap, 2, nullptr,
     [](const Settings& s, Operands o) { return WritePairMap(o[0], o[1], s.map, stdout, stderr); },
     "--map takes two locators"},
    {kLogMap, 1, [](const Settings& s) { return WriteLogMap(s.log, s.map, stdout, stderr); },
     [](const Settings& s, Operands o) { return WriteLogMap(LogOf(s, o), s.map, stdout, stderr); },
     "expected one log file, or none to read standard input"},
    {kTurn, 2,
     [](const Settings& s) {
       // Despite the field's name nothing is read from standard input: no operands here means a
       // turn to --azimuth. --long-path is refused with it, since a bearing given in degrees has
       // no other way round to choose.
       return s.rotate.azimuthTenths && !s.pair.longPath ? RotateToAzimuth(s.rotate, stdout, stderr)
                                                         : Wrong(kTurnOperands);
     },
     [](const Settings& s, Operands o) {
       // The bearing comes from the two locators or from --azimuth, not from both.
       return s.rotate.azimuthTenths ? Wrong(kTurnOperands)
                                     : RotateToPair(o[0], o[1], s.pair, s.rotate, stdout, stderr);
     },
     kTurnOperands},
    {kContest, 1, [](const Settings& s) { return RunContestLog(s.contest, stdout, stderr); },
     [](const Settings& s, Operands o) { return RunContestLog(ContestOf(s, o), stdout, stderr); },
     "expected one contest log, or none to read standard input"},
    {kListen, 1, ListenOnTheDefault, ListenOnTheAddress, kListenOperands},
    {kListenTurn, 1, ListenOnTheDefault, ListenOnTheAddress, kListenOperands},
    {kCalls, 1,
     [](const Settings& s) { return RunCallBatch(s.call, STDIN_FILENO, stdout, stderr); },
     [](const Settings& s, Operands o) { return ShowCall(o[0], s.call, stdout, stderr); },
     "--call takes one call, or none to read standard input"},
    {kGrids, 1, [](const Settings& s) { return CountGrids(s.log, s.grids, stdout, stderr); },
     [](const Settings& s, Operands o) { return CountGrids(LogOf(s, o), s.grids, stdout, stderr); },
     "expected one log file, or none to read standard input"},
    {kGridMap, 1,
     [](const Settings& s) { return WriteGridMap(s.log, s.grids, s.map, stdout, stderr); },
     [](const Settings& s, Operands o) {
       return WriteGridMap(LogOf(s, o), s.grids, s.map, stdout, stderr);
     },
     "expected one log file, or none to read standard input"},
    {kSunTimes, 2, AlmanacFromInput, ShowAlmanacOf, kAlmanacOperands},
    {kMoonTimes, 2, AlmanacFromInput, ShowAlmanacOf, kAlmanacOperands},
    {kCallTurn, 1, nullptr,
     [](const Settings& s, Operands o) {
       // kOptions can allow --my-grid for this target but not require it, so its absence is caught
       // here, before RotateToCall needs a starting point.
       return s.call.myGrid ? RotateToCall(o[0], s.call, s.rotate, stdout, stderr)
                            : Wrong(kCallTurnOperands);
     },
     kCallTurnOperands},
};

// Runs what the command line asks for; its exit status. contest: whether that is the contest
// log's mode, whose status for a file that cannot be written is its own.
int RunTarget(int argc, char** argv, bool& contest) {
  // The checks run from the general to the particular: reading, flags, options against the target,
  // options against each other, values, operands. The work starts after all of them, so wrong
  // usage found here leaves no half-done output.
  const std::variant<Arguments, int> read = Read(argc, argv);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const Arguments& arguments = std::get<Arguments>(read);
  const Target target = TargetOf(arguments.mode, arguments.map, arguments.rotate);
  // Set as soon as the target is known, because RunCommandLine looks at it however this function
  // ends. It stays false when the reading itself fails or answers --help.
  contest = target == kContest;
  // TargetOf has no way to refuse a flag, so a --map it could not use shows up here as a target
  // without a map bit: --map --sun gives kSunTimes, and 16384 & (16 | 32 | 8192) is 0.
  if (arguments.map && !(target & (kPairMap | kLogMap | kGridMap))) {
    return Wrong("--map goes with a pair of locators or with --adif");
  }
  // The same test for --rotate, which also catches --map --rotate with two locators, where the map
  // has won.
  if (arguments.rotate && !(target & (kTurn | kListenTurn | kCallTurn))) {
    return Wrong("--rotate goes with a pair of locators, --listen or --call");
  }
  // Names in the map came from kOptions, so OptionNamed finds a row for each. With several
  // misplaced options the message is for the first by name, not the first typed.
  for (const auto& [name, value] : arguments.given) {
    const OptionRow& option = *OptionNamed(name);
    if (!(option.targets & target)) return Wrong(option.goesWith);
  }
  for (const ExclusionRow& row : kExclusions) {
    if (arguments.given.contains(row.option) && arguments.given.contains(row.other)) {
      return Wrong(row.message);
    }
  }
  // kOptions lets --country-file through for a log, but without --countries no country is looked
  // up and the file would be ignored.
  if ((target & (kLog | kLogMap)) && arguments.given.contains("--country-file") &&
      !arguments.given.contains("--countries")) {
    return Wrong("--country-file goes with --adif only with --countries");
  }
  // Likewise, two locators need no country. With --sun or --moon the joined mode can only be kCall
  // by kModePairs, so its presence is test enough.
  if ((target & (kSunTimes | kMoonTimes)) && arguments.given.contains("--country-file") &&
      !arguments.joined) {
    return Wrong("--country-file goes with --sun and --moon only with --call");
  }
  // After the tests above, so that an option in the wrong place is reported as such, even when its
  // value is wrong too.
  const std::variant<Settings, int> checked = SettingsOf(arguments.given, target);
  if (const int* status = std::get_if<int>(&checked)) return *status;
  // A copy that can be changed, for the settings that depend on the target or the joined mode and
  // not on an option's value.
  Settings settings = std::get<Settings>(checked);
  // Set for --listen with --rotate alone; otherwise turn keeps its default, and this is what
  // separates the two listening targets from here on.
  if (target == kListenTurn) settings.listen.turn = settings.rotate.rotator;
  // False as well when no mode was joined, since an empty optional equals no value.
  settings.almanac.toCall = arguments.joined == Mode::kCall;
  settings.almanac.countryFile = settings.call.countryFile;

  // The iterator is used without a comparison with the end, which holds as long as the table has a
  // row for each Target.
  const TargetRow& row = *std::find_if(std::begin(kTargetRows), std::end(kTargetRows),
                                       [&](const TargetRow& r) { return r.target == target; });
  const Operands operands = arguments.operands;
  // A "-" means standard input just when it is the sole operand; among others it is passed on as
  // an ordinary operand.
  const bool fromInput = operands.empty() || (operands.size() == 1 && operands[0] == "-");
  // A target without fromInput falls through both tests to the message: --map alone has fromInput
  // true but no function for it. So does a wrong count: one locator for a pair gives 1 against the
  // row's 2.
  if (fromInput && row.fromInput) return row.fromInput(settings);
  if (!fromInput && operands.size() == row.operands) return row.withOperands(settings, operands);
  return Wrong(row.wrongCount);
}

}  // namespace

void WriteUsage(std::FILE* out) { Put(out, kUsage); }

int RunCommandLine(int argc, char** argv) {
  bool contest = false;
  const int status = RunTarget(argc, argv, contest);
  // Whatever was written to standard output went out, or that is said and is a failure.
  if (StandardOutputWritten(stdout, stderr)) return status;
  // The larger of the two, so that a failed write turns 0 into 1, or into 2 for the contest log,
  // where 1 already means that claims differ, while a graver status such as 130 is kept.
  return std::max(status, contest ? 2 : 1);
}

}  // namespace orvalgrid
