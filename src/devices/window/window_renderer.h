// The renderer that draws the window's picture at the least cost.
#pragma once

#include "devices/window/sdl_handles.h"

namespace twq {

// SDL's first choice, unless that is OpenGL rasterised on the processor
// (Mesa's llvmpipe or softpipe, as in virtual machines and under Xvfb): for
// a flat picture redrawn only on change SDL's own software renderer costs a
// fraction of it, at every window size. Null when no renderer can be had.
RendererHandle openRenderer(SDL_Window* window);

}  // namespace twq
