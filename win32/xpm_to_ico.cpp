// Writes the program's icon from its XPM source: one 32 by 32 image in 16 colours (4 bits per
// pixel, the standard palette), with the XPM's "None" as the transparent part, as an .ico file.
//
//   xpm-to-ico orvalgrid.xpm orvalgrid.ico
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

// The standard 16-colour palette, as red, green, blue.
constexpr std::array<std::array<int, 3>, 16> kPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// The palette entry nearest to a colour "#RRGGBB".
int PaletteIndex(const std::string& colour) {
  const unsigned long rgb = std::stoul(colour.substr(1), nullptr, 16);
  const int red = static_cast<int>(rgb >> 16 & 0xFF), green = static_cast<int>(rgb >> 8 & 0xFF),
            blue = static_cast<int>(rgb & 0xFF);
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const long d = (red - kPalette[i][0]) * (red - kPalette[i][0]) +
                   (green - kPalette[i][1]) * (green - kPalette[i][1]) +
                   (blue - kPalette[i][2]) * (blue - kPalette[i][2]);
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, unsigned value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: xpm-to-ico ICON.xpm ICON.ico\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The XPM's strings, in order: the header, the colours, the rows.
  std::vector<std::string> strings;
  for (std::size_t open = source.find("\n\""); open != std::string::npos;
       open = source.find("\n\"", open + 1)) {
    const std::size_t close = source.find('"', open + 2);
    strings.push_back(source.substr(open + 2, close - open - 2));
  }
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (strings.empty() ||
      !(std::istringstream(strings[0]) >> width >> height >> colours >> perPixel) ||
      width != kSize || height != kSize || perPixel != 1 ||
      strings.size() != static_cast<std::size_t>(1 + colours + height)) {
    std::cerr << "xpm-to-ico: " << argv[1] << ": not a 32 by 32 XPM with one character a pixel\n";
    return 1;
  }
  std::map<char, int> index;  // -1: transparent
  for (int i = 1; i <= colours; ++i) {
    const std::string& line = strings[static_cast<std::size_t>(i)];
    const std::string colour = line.substr(line.rfind(' ') + 1);
    index[line[0]] = colour == "None" ? -1 : PaletteIndex(colour);
  }

  std::vector<std::uint8_t> image;
  Put32(image, 40);                             // the bitmap header's size
  Put32(image, kSize);                          // width
  Put32(image, 2 * kSize);                      // height: colour bitmap and mask
  Put16(image, 1);                              // planes
  Put16(image, 4);                              // bits per pixel
  for (int i = 0; i < 6; ++i) Put32(image, 0);  // no compression, sizes and colour counts
  for (const auto& [red, green, blue] : kPalette) {
    image.push_back(static_cast<std::uint8_t>(blue));
    image.push_back(static_cast<std::uint8_t>(green));
    image.push_back(static_cast<std::uint8_t>(red));
    image.push_back(0);
  }
  std::vector<std::uint8_t> mask;
  for (int row = kSize - 1; row >= 0; --row) {  // bottom row first
    const std::string& pixels = strings[static_cast<std::size_t>(1 + colours + row)];
    for (int x = 0; x < kSize; x += 2) {
      const int left = index.at(pixels[x]), right = index.at(pixels[x + 1]);
      image.push_back(
          static_cast<std::uint8_t>((left < 0 ? 0 : left) << 4 | (right < 0 ? 0 : right)));
    }
    for (int x = 0; x < kSize; x += 8) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (index.at(pixels[x + bit]) < 0) bits |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      mask.push_back(bits);
    }
  }
  image.insert(image.end(), mask.begin(), mask.end());

  std::vector<std::uint8_t> icon;
  Put16(icon, 0);  // reserved
  Put16(icon, 1);  // an icon
  Put16(icon, 1);  // one image
  icon.push_back(kSize);
  icon.push_back(kSize);
  icon.push_back(16);  // colours
  icon.push_back(0);
  Put16(icon, 1);  // planes
  Put16(icon, 4);  // bits per pixel
  Put32(icon, static_cast<unsigned>(image.size()));
  Put32(icon, 6 + 16);  // where the image starts
  icon.insert(icon.end(), image.begin(), image.end());

  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
  return out ? 0 : 1;
}
