// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/inline_image_frames.h"

#include <glib.h>

#include <memory>

namespace twq {
namespace {

// The kitty protocol takes its data in pieces of at most 4096 bytes.
constexpr std::size_t kKittyPiece = 4096;

// Wraps PNG bytes in terminal escape sequences: a cursor move to the target cell, then the file as
// base64 inside the protocol's own framing. kittyImage splits the base64 over several escapes,
// while iterm2Image sends it in one.
std::string base64(std::string_view bytes) {
  const std::unique_ptr<gchar, decltype(&g_free)> encoded(
      g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), &g_free);
  return encoded.get();
}

std::string placeAt(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string kittyImage(std::string_view png, int id, int row, int column) {
  const std::string data = base64(png);
  std::string out = placeAt(row, column);
  // The test for at == 0 sends one escape even for empty data. With 10000 base64 characters the
  // pieces start at 0, 4096 and 8192, and only the third, where 12288 >= 10000, carries m=0 to end
  // the image.
  for (std::size_t at = 0; at < data.size() || at == 0; at += kKittyPiece) {
    const bool last = at + kKittyPiece >= data.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=100,i=" + std::to_string(id) + ",p=1,C=1,";
    }
    out += last ? "q=2,m=0;" : "q=2,m=1;";
    out.append(data, at, kKittyPiece);
    out += "\x1b\\";
  }
  return out;
}

std::string iterm2Image(std::string_view png, int width, int height, int row, int column) {
  return placeAt(row, column) + "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
         ";width=" + std::to_string(width) + "px;height=" + std::to_string(height) +
         "px;preserveAspectRatio=0;doNotMoveCursor=1:" + base64(png) + "\a";
}

}  // namespace twq
