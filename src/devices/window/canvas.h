// SPDX-License-Identifier: MIT
// What puts the picture into the window: the renderer's textures where a
// graphics processor draws, or, where the processor does all the drawing
// and every pixel not redrawn is time saved, image requests to the X
// server (x11_canvas.h) or the window's own surface elsewhere.
#pragma once

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"

namespace twq {

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  // Shows the picture. Unless `whole` is asked for, only the pixels inside
  // `changed` differ from what the last call showed.
  virtual void show(const Picture& picture, const PixelRect& changed, bool whole) = 0;
  // After the renderer lost its textures (a device reset).
  virtual void forgetTextures() {}
};

}  // namespace twq
