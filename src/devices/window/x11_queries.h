// SPDX-License-Identifier: MIT
// What the window asks the X server before it is shown, without loading
// anything that the answer might make unnecessary.
#pragma once

#include <SDL.h>

namespace twq {

// Whether the window is an X11 one.
bool onX11(SDL_Window* window);

// Whether a graphics processor draws for this display. Asked of the X
// server, not of an OpenGL driver: through DRI3 or DRI2 (Mesa's drivers) or
// NV-GLX (the proprietary NVIDIA one) it hands clients a graphics processor;
// without any of them OpenGL would run on the processor. On other window
// systems the answer is yes, and SDL's own choice stands.
bool graphicsProcessorDraws(SDL_Window* window);

// Whether a window manager runs (one that follows the desktop conventions
// and so answers a full-screen request). Without one, SDL would wait in vain
// for the answer each time the window enters or leaves full screen. True on
// other window systems.
bool windowManagerRuns(SDL_Window* window);

}  // namespace twq
