// SPDX-License-Identifier: MIT
// The canvas that draws the window's picture at the least cost.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "devices/window/canvas.h"

namespace twq {

// Chooses while the window is still hidden, so that it appears once, with
// the canvas it keeps. Where a graphics processor draws for this display,
// SDL's accelerated renderer; where the processor would rasterise OpenGL
// itself (Mesa's llvmpipe or softpipe, as in virtual machines, under Xvfb
// and on a Wayland compositor without a graphics processor), or where no
// renderer can be made, the window's own surface, redrawn only where the
// picture changed. On X11 that surface lies in the server's shared memory
// and never loads the OpenGL driver, which alone would take more memory
// and threads than the whole tutor; Wayland has no surfaces of its own, and
// SDL makes the window's of a texture. Null, and the reason, when neither
// can be had.
std::unique_ptr<Canvas> openCanvas(SDL_Window* hiddenWindow, std::string& whyNot);

}  // namespace twq
