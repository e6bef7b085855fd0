// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace twq {
namespace {

// Builds a complete PNG in memory from a strip of picture rows. pngOfRows first collects the
// distinct colours to choose between one palette index and three RGB bytes per pixel, then lays
// out the raw rows, compresses them with zlib and wraps each part in a chunk. The chunk order
// matters: the header comes first, and the palette must precede the pixel data that refers to it.
constexpr std::size_t kPaletteLimit = 256;
// Fast compression: these are flat colours, and a frame must be quick.
constexpr int kCompression = 1;

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

// The length counts the data alone, but the checksum covers type and data, so start is taken after
// the length is written.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  appendBigEndian(
      out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

std::string compressed(const std::vector<std::uint8_t>& raw) {
  // compressBound gives the worst case, so the buffer has room for any input; compress2 then
  // stores the real length in size, to which the string is cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, raw.data(),
                static_cast<uLong>(raw.size()), kCompression) != Z_OK) {
    throw std::runtime_error("cannot compress a picture");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::string pngOfRows(const Picture& picture, int top, int height) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto first = static_cast<std::size_t>(top) * width;
  const auto count = static_cast<std::size_t>(height) * width;
  std::vector<std::uint32_t> colours;
  // The scan stops at the 257th colour, which already rules out a palette.
  for (std::size_t at = first; at < first + count && colours.size() <= kPaletteLimit; ++at) {
    if (std::find(colours.begin(), colours.end(), picture.pixels[at]) == colours.end()) {
      colours.push_back(picture.pixels[at]);
    }
  }
  const bool paletted = colours.size() <= kPaletteLimit;

  // Every row starts with its filter type, 0: the bytes as they are.
  std::vector<std::uint8_t> raw;
  // For 640 x 16 pixels this is 16 * 641 = 10256 bytes with a palette and 16 * 1921 = 30736
  // without.
  raw.reserve(static_cast<std::size_t>(height) * (1 + width * (paletted ? 1 : 3)));
  // Flat colours come in long runs: the index of the last one is kept.
  std::uint32_t lastPixel = colours.empty() ? 0 : colours.front();
  std::uint8_t lastIndex = 0;
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    raw.push_back(0);
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = picture.pixels[first + row * width + x];
      if (!paletted) {
        raw.push_back(static_cast<std::uint8_t>(pixel >> 16));
        raw.push_back(static_cast<std::uint8_t>(pixel >> 8));
        raw.push_back(static_cast<std::uint8_t>(pixel));
        continue;
      }
      if (pixel != lastPixel) {
        lastPixel = pixel;
        // The search always finds the pixel, because with a palette the scan above ran over the
        // whole strip; the index is at most 255 and fits the byte.
        lastIndex = static_cast<std::uint8_t>(std::find(colours.begin(), colours.end(), pixel) -
                                              colours.begin());
      }
      raw.push_back(lastIndex);
    }
  }

  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(8);                 // bits per sample
  header += static_cast<char>(paletted ? 3 : 2);  // palette or RGB
  header.append(3, '\0');                         // deflate, adaptive filters, no interlace

  std::string out = "\x89PNG\r\n\x1a\n";
  appendChunk(out, "IHDR", header);
  if (paletted) {
    std::string palette;
    for (const std::uint32_t colour : colours) {
      palette += static_cast<char>(colour >> 16);
      palette += static_cast<char>(colour >> 8);
      palette += static_cast<char>(colour);
    }
    appendChunk(out, "PLTE", palette);
  }
  appendChunk(out, "IDAT", compressed(raw));
  appendChunk(out, "IEND", {});
  return out;
}

}  // namespace twq
