// SPDX-License-Identifier: MIT
// The canvas for an X11 window drawn by the processor alone: the changed
// rectangle, scaled, goes to the server in a plain image request, and
// nothing waits for the server's answer. The window's SDL surface would
// wait for one after every update (it hands the server shared memory that
// must not change before the server has read it), which is a second
// wake-up of the process for each blink of the cursor.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "devices/window/canvas.h"
#include "devices/window/picture_placement.h"

namespace twq {

class X11Canvas final : public Canvas {
 public:
  // The canvas, or nullptr where the window is not an X11 one or its
  // pixels are not the picture's 0x00RRGGBB in 32 bits.
  static std::unique_ptr<X11Canvas> open(SDL_Window* window);
  ~X11Canvas() override;

  void show(const Picture& picture, const PixelRect& changed, bool whole) override;

 private:
  struct Target;
  explicit X11Canvas(SDL_Window* window, std::unique_ptr<Target> target);

  SDL_Window* window_;
  std::unique_ptr<Target> target_;
  PicturePlacement placement_;
  std::vector<std::uint32_t> scaled_;
};

}  // namespace twq
