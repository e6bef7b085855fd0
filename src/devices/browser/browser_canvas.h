// SPDX-License-Identifier: MIT
// Puts a picture on the page's canvas as the window shows it: letterboxed
// to 4:3 on black, each source pixel repeated by whole factors and the
// result shrunk smoothly to its place. The scaling is the window's own
// (PictureScaler), so that a change (a typed character, a blink) rescales
// and sends only its own rectangle of the canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"
#include "devices/picture/picture_scaler.h"

namespace twq {

class BrowserCanvas {
 public:
  // Asks for the picture again whenever the canvas changes its size.
  BrowserCanvas();

  // Shows the picture. Unless `whole` is asked for, only the pixels inside
  // `changed` differ from what the last call showed.
  void show(const Picture& picture, const PixelRect& changed, bool whole);

 private:
  PixelSize output_;
  PixelRect place_;
  PictureScaler scaler_;
  // The rectangle being sent, as the canvas takes it: bytes R, G, B, A.
  std::vector<std::uint32_t> scaled_;
};

}  // namespace twq
