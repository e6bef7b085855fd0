// SPDX-License-Identifier: MIT
// The canvas for a window drawn by the processor alone: the picture is
// scaled straight into the window's surface, and a change (a typed
// character, a cursor blink) rescales and sends only its own rectangle.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "devices/window/canvas.h"
#include "devices/window/picture_placement.h"

namespace twq {

class SurfaceCanvas final : public Canvas {
 public:
  explicit SurfaceCanvas(SDL_Window* window) : window_(window) {}

  void show(const Picture& picture, const PixelRect& changed, bool whole) override;

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  PicturePlacement placement_;
  std::vector<std::uint32_t> scaled_;
};

}  // namespace twq
