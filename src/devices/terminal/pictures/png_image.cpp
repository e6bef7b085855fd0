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

constexpr std::size_t kPaletteLimit = 256;
// Flat colours packed in few bits are small and quick to compress well.
constexpr int kCompression = 6;

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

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

std::string pngOfArea(const Picture& picture, PixelRect area) {
  const auto width = static_cast<std::size_t>(area.width);
  const auto height = static_cast<std::size_t>(area.height);
  const auto stride = static_cast<std::size_t>(picture.width);
  const std::size_t first =
      static_cast<std::size_t>(area.y) * stride + static_cast<std::size_t>(area.x);
  std::vector<std::uint32_t> colours;
  for (std::size_t row = 0; row < height && colours.size() <= kPaletteLimit; ++row) {
    for (std::size_t x = 0; x < width && colours.size() <= kPaletteLimit; ++x) {
      const std::uint32_t pixel = picture.pixels[first + row * stride + x];
      if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
        colours.push_back(pixel);
      }
    }
  }
  const bool paletted = colours.size() <= kPaletteLimit;
  // As few bits per pixel as the palette needs: a row of text in two
  // colours takes an eighth of the bytes.
  int bits = 8;
  if (paletted) {
    bits = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
  }
  const std::size_t rowBytes =
      paletted ? (width * static_cast<std::size_t>(bits) + 7) / 8 : width * 3;

  // Every row starts with its filter type, 0: the bytes as they are.
  std::vector<std::uint8_t> raw(height * (1 + rowBytes), 0);
  // Flat colours come in long runs: the index of the last one is kept.
  std::uint32_t lastPixel = colours.empty() ? 0 : colours.front();
  unsigned lastIndex = 0;
  for (std::size_t row = 0; row < height; ++row) {
    std::uint8_t* out = &raw[row * (1 + rowBytes) + 1];
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = picture.pixels[first + row * stride + x];
      if (!paletted) {
        out[3 * x] = static_cast<std::uint8_t>(pixel >> 16);
        out[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
        out[3 * x + 2] = static_cast<std::uint8_t>(pixel);
        continue;
      }
      if (pixel != lastPixel) {
        lastPixel = pixel;
        lastIndex = static_cast<unsigned>(std::find(colours.begin(), colours.end(), pixel) -
                                          colours.begin());
      }
      // Packed from the byte's high bits, the leftmost pixel first.
      const std::size_t bit = x * static_cast<std::size_t>(bits);
      out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] |
                                               lastIndex << (8 - bits - static_cast<int>(bit % 8)));
    }
  }

  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(bits);              // bits per sample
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
