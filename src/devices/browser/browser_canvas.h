// SPDX-License-Identifier: MIT
// Puts a picture on the page's canvas as the window shows it: letterboxed
// to 4:3 on black, pre-scaled by whole factors without smoothing, and from
// there smoothly scaled to its place.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/picture/picture.h"

namespace twq {

class BrowserCanvas {
 public:
  // Redraws the picture whenever the canvas changes its size.
  BrowserCanvas();

  void draw(const Picture& picture);

 private:
  // The picture as the canvas takes it: bytes R, G, B, A.
  std::vector<std::uint32_t> rgba_;
};

}  // namespace twq
