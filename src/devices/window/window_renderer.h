// SPDX-License-Identifier: MIT
// The canvas that draws the window's picture at the least cost.
#pragma once

#include <SDL.h>

#include <memory>

#include "devices/window/canvas.h"

namespace twq {

// Chooses while the window is still hidden, so that it appears once, with
// the canvas it keeps. Where a graphics processor draws for this display,
// SDL's accelerated renderer; where the processor would rasterise OpenGL
// itself (Mesa's llvmpipe or softpipe, as in virtual machines and under
// Xvfb), the window's own surface, redrawn only where the picture changed:
// that costs a fraction of it, and never loads the OpenGL driver, which
// alone would take more memory and threads than the whole tutor. Null when
// neither can be had.
std::unique_ptr<Canvas> openCanvas(SDL_Window* hiddenWindow);

}  // namespace twq
