/*
 * Writes a picture as one SVG document, appending to a single string in document order: title and
 * description, the night's clip path when there is one, the shapes, then the texts. SVG paints
 * later elements over earlier ones, so the order of the shapes decides what covers what. The ids
 * share one prefix, worked out before the first of them is written.
 */
#include "map/svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace orvalgrid {
namespace {

// XML's five escapes; the texts are ASCII.
struct Escape {
  char character;
  std::string_view text;
};
constexpr Escape kEscapes[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
};

void AppendEscaped(std::string& out, const std::string& text) {
  for (const char c : text) {
    const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [c](const Escape& e) { return e.character == c; });
    if (escape != std::end(kEscapes)) {
      out += escape->text;
    } else {
      out += c;
    }
  }
}

// A coordinate to a tenth of a pixel, without a trailing ".0": "12.5", "-3", "7".
void AppendNumber(std::string& out, double value) {
  // Rounding to whole tenths comes before the sign is looked at, so -0.04 becomes 0 and is written
  // "0", not "-0"; 12.46 becomes 125 and is written "12.5".
  const long long tenths = std::llround(value * 10);
  if (tenths < 0) out += '-';
  // Negated as unsigned, which is defined even for the smallest long long, where a signed negation
  // would overflow.
  const unsigned long long magnitude = tenths < 0 ? 0ULL - tenths : tenths;
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, magnitude / 10).ptr;
  // to_chars writes no terminating null, so the digits are appended by their range.
  out.append(digits, written);
  if (magnitude % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + magnitude % 10);
  }
}

void AppendColour(std::string& out, Ink ink) {
  // Room for "#", six digits and the null; a colour wider than 24 bits would be cut short.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(Colour(ink)));
  out += text;
}

void AppendPathData(std::string& out, const std::vector<Polyline>& paths, bool closed) {
  for (const Polyline& path : paths) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      // The first point written follows the attribute's opening quote and needs no space before
      // its M. Points after an M are implicit line-tos, so a closed path through (1, 2) and (3.5,
      // 4) gives "M1,2 3.5,4Z".
      out += i == 0 ? (out.back() == '"' ? "M" : " M") : " ";
      AppendNumber(out, path[i].x);
      out += ',';
      AppendNumber(out, path[i].y);
    }
    if (closed && !path.empty()) out += 'Z';
  }
}

// Indexed by the value of Anchor, so the order must match that enum.
constexpr const char* kAnchors[] = {"start", "middle", "end"};

// What the picture's ids begin with: "map-" and eight hex digits of a hash of what it shows
// (FNV-1a), so that two maps in one page keep their titles and nights apart.
std::string IdPrefix(const Picture& picture) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&hash](std::string_view text) {
    // The cast keeps a negative char from sign-extending and changing the hash's upper bits.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  };
  mix(picture.title);
  mix(picture.description);
  // The "x" keeps 11 by 1 apart from 1 by 11, which would both read "111".
  mix(std::to_string(picture.width) + "x" + std::to_string(picture.height));
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "map-%08x-", static_cast<unsigned>(hash >> 32));
  return prefix;
}

}  // namespace

std::string SvgOf(const Picture& picture) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  const std::string width = std::to_string(picture.width);
  const std::string height = std::to_string(picture.height);
  const std::string id = IdPrefix(picture);
  out += " width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " +
         height + "\" role=\"img\" aria-labelledby=\"" + id + "title " + id +
         "desc\">\n<title id=\"" + id + "title\">";
  AppendEscaped(out, picture.title);
  out += "</title>\n<desc id=\"" + id + "desc\">";
  AppendEscaped(out, picture.description);
  out += "</desc>\n";
  if (!picture.night.empty()) {
    out += "<clipPath id=\"" + id + "night\"><path clip-rule=\"evenodd\" d=\"";
    AppendPathData(out, picture.night, true);
    out += "\"/></clipPath>\n";
  }
  for (const Shape& shape : picture.shapes) {
    out += "<path class=\"ink-";
    out += InkName(shape.ink);
    out += '"';
    // The clip path is written only for a picture with a night, so a shape marked insideNight
    // needs one to refer to.
    if (shape.insideNight) out += " clip-path=\"url(#" + id + "night)\"";
    // Both branches leave their last attribute's quote open; the text that starts the path data
    // closes it.
    if (shape.filled) {
      out += " fill-rule=\"evenodd\" fill=\"";
      AppendColour(out, shape.ink);
    } else {
      out += " fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"";
      AppendNumber(out, shape.width);
      out += "\" stroke=\"";
      AppendColour(out, shape.ink);
    }
    out += "\" d=\"";
    // Filled paths are closed, while stroked ones stay open, so that no line joins their ends.
    AppendPathData(out, shape.paths, shape.filled);
    out += "\"/>\n";
  }
  out += "<g class=\"ink-text\" font-family=\"DejaVu Sans, Verdana, sans-serif\" fill=\"";
  AppendColour(out, Ink::kText);
  out += "\">\n";
  for (const Text& text : picture.texts) {
    out += "<text x=\"";
    AppendNumber(out, text.baseline.x);
    out += "\" y=\"";
    AppendNumber(out, text.baseline.y);
    out += "\" font-size=\"";
    AppendNumber(out, text.size);
    out += "\" text-anchor=\"";
    out += kAnchors[static_cast<int>(text.anchor)];
    out += text.bold ? "\" font-weight=\"bold\">" : "\">";
    AppendEscaped(out, text.text);
    out += "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace orvalgrid
