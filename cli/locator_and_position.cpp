/*
 * Turns coordinates into a locator and a locator into its centre, for arguments and for batch
 * lines. Locate and Centres do the work and return either results or a sign of failure, without
 * writing anything. ShowLocator and ShowPosition put that on the streams and make it an exit
 * status, while the two line handlers append it to a row and to the numbered messages. A batch
 * line that fails still gives a row with its full number of fields, so that output rows stay in
 * step with input lines.
 */
#include "cli/locator_and_position.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/grid.h"
#include "calc/locator.h"
#include "cli/coordinates.h"
#include "cli/shown_text.h"
#include "cli/tokenize.h"
#include "cli/written.h"

namespace orvalgrid {
namespace {

// In the order of the texts in Locate: index 0 is the latitude, 1 the longitude.
constexpr Axis kAxes[2] = {Axis::kLatitude, Axis::kLongitude};

// The locator of two coordinate texts, or the messages about them.
std::variant<std::string, std::vector<std::string>> Locate(std::string_view latitude,
                                                           std::string_view longitude, int length) {
  const std::string_view texts[2] = {latitude, longitude};
  ExactDegrees values[2];
  std::vector<std::string> problems;
  // Both texts are parsed even when the first is wrong, so that one run names both problems. The
  // values are used only if neither failed.
  for (int i = 0; i < 2; ++i) {
    const auto parsed = ParseCoordinate(texts[i], kAxes[i]);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
      problems.push_back(*problem);
    } else {
      values[i] = std::get<ExactDegrees>(parsed);
    }
  }
  if (!problems.empty()) return problems;
  return LocatorOf(values[0], values[1], length);
}

// The centre's texts: true latitude and longitude, and the window's (empty but for six
// characters); none for a text that is not a locator.
std::optional<std::array<std::string, 4>> Centres(std::string_view text) {
  const std::optional<GridCentre> centre = CentreOf(text);
  if (!centre) return std::nullopt;
  std::array<std::string, 4> texts{SixDecimals(centre->latitude), SixDecimals(centre->longitude)};
  // The other lengths leave texts[2] and texts[3] empty, which ShowPosition and the batch rows
  // rely on to show no window centre.
  if (text.size() == kLocatorLength) {
    std::string upper;
    UpperCaseInto(text, upper);
    const FpuScope fpu;
    const GeoPosition window = DecodeLocator(upper);
    // The window's own result is made exact before it is rounded, so its short decimals stay
    // visible: 52.020800 where the true centre gives 52.020833.
    texts[2] = SixDecimals(ExactOf(window.latitude));
    texts[3] = SixDecimals(ExactOf(window.longitude));
  }
  return texts;
}

class LocatorLineHandler : public LineHandler {
 public:
  explicit LocatorLineHandler(int length) : length_(length) {}

  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    SplitCoordinates(line, coordinates_);
    // A coordinate that is missing is echoed as an empty field. For a line with three coordinates
    // the first two are echoed, the message says "found 3" and the locator stays empty.
    const std::string_view latitude = coordinates_.size() > 0 ? coordinates_[0] : "";
    const std::string_view longitude = coordinates_.size() > 1 ? coordinates_[1] : "";
    AppendEcho(out, latitude);
    out += '\t';
    AppendEcho(out, longitude);
    out += '\t';
    bool good = false;
    if (coordinates_.size() != 2) {
      AppendProblem(
          errors, number,
          "expected a latitude and a longitude, found " + std::to_string(coordinates_.size()));
    } else {
      const auto located = Locate(latitude, longitude, length_);
      if (const auto* locator = std::get_if<std::string>(&located)) {
        out += *locator;
        good = true;
      } else {
        // One line may give two messages, both under the same line number.
        for (const std::string& problem : std::get<std::vector<std::string>>(located)) {
          AppendProblem(errors, number, problem);
        }
      }
    }
    out += '\n';
    return good;
  }

  // Latitude, longitude and locator; must agree with the TABs that Process writes.
  int Fields() const override { return 3; }

 private:
  int length_;
  std::vector<std::string_view> coordinates_;
};

class PositionLineHandler : public LineHandler {
 public:
  bool Process(std::string_view line, std::uint64_t number, std::string& out,
               std::string& errors) override {
    Tokenize(line, tokens_);
    const std::string_view text = tokens_.empty() ? std::string_view() : tokens_[0];
    UpperCaseInto(text, echo_);  // echoed as a pair's locators are
    AppendEcho(out, echo_);
    std::optional<std::array<std::string, 4>> centres;
    if (tokens_.size() != 1) {
      AppendProblem(errors, number,
                    "expected one locator, found " + std::to_string(tokens_.size()));
    } else if (centres = Centres(text); !centres) {
      AppendProblem(errors, number, LocatorProblem(text));
    }
    // The four TABs are written with or without centres, so a bad locator gives its echo and four
    // empty fields. A good one of four characters has its last two fields empty.
    for (int i = 0; i < 4; ++i) {
      out += '\t';
      if (centres) out += (*centres)[i];
    }
    out += '\n';
    return centres.has_value();
  }

  // The echo and the four texts of Centres.
  int Fields() const override { return 5; }

 private:
  std::vector<std::string_view> tokens_;
  std::string echo_;
};

}  // namespace

int ShowLocator(std::string_view latitude, std::string_view longitude, int length, std::FILE* out,
                std::FILE* err) {
  const auto located = Locate(latitude, longitude, length);
  if (const auto* locator = std::get_if<std::string>(&located)) {
    Put(out, *locator + "\n");
    return 0;
  }
  for (const std::string& problem : std::get<std::vector<std::string>>(located)) {
    Say(err, problem);
  }
  return 1;
}

std::unique_ptr<LineHandler> LocatorLines(int length) {
  return std::make_unique<LocatorLineHandler>(length);
}

int ShowPosition(std::string_view locator, std::FILE* out, std::FILE* err) {
  const auto centres = Centres(locator);
  if (!centres) {
    Say(err, LocatorProblem(locator));
    return 1;
  }
  WriteCaptioned(out, "Centre", (*centres)[0] + " " + (*centres)[1]);
  // The window's line appears only where Centres filled its texts.
  if (!(*centres)[2].empty()) WriteCaptioned(out, "Window", (*centres)[2] + " " + (*centres)[3]);
  return 0;
}

std::unique_ptr<LineHandler> PositionLines() { return std::make_unique<PositionLineHandler>(); }

}  // namespace orvalgrid
