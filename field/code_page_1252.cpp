#include "field/code_page_1252.h"

namespace orvalgrid {
namespace {

// 0x80 to 0x9F, where the code page differs from Latin-1; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// unassigned.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The letters above 0x7F: f with hook, S/s and Z/z with caron, OE/oe, Y with diaeresis, the
// ordinal indicators, micro, and the Latin-1 letters but for the multiplication and division signs.
bool IsHighLetter(unsigned char c) {
  switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

}  // namespace

bool IsLetter1252(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && IsHighLetter(c));
}

unsigned char ToUpper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s with caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z with caron
    case 0xFF:
      return 0x9F;  // y with diaeresis
    default:
      return c;
  }
}

char32_t FromCodePage1252(unsigned char c) {
  return c >= 0x80 && c <= 0x9F ? kHighControls[c - 0x80] : char32_t{c};
}

std::optional<unsigned char> ToCodePage1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == u) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string ToCodePage1252(std::u16string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool firstHalf = unit >= 0xD800 && unit <= 0xDBFF;
    if (firstHalf) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) continue;
      ++i;  // the pair is one character, and the code page has none beyond 16 bits
    }
    const std::optional<unsigned char> code = firstHalf ? std::nullopt : ToCodePage1252(unit);
    bytes += static_cast<char>(code.value_or(kNotInCodePage));
  }
  return bytes;
}

std::u16string FromCodePage1252(std::string_view text) {
  std::u16string unicode;
  for (const char c : text)
    unicode += static_cast<char16_t>(FromCodePage1252(static_cast<unsigned char>(c)));
  return unicode;
}

}  // namespace orvalgrid
