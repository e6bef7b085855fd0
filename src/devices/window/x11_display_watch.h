// SPDX-License-Identifier: MIT
// What becomes of the window when its X display or the window itself goes
// away from outside. Xlib reports both through handlers of the whole
// process, whose defaults end it with status 1 and a line of Xlib's own:
// a broken connection (the server ended), and an error of a request, such
// as a drawing into the window after another client destroyed it
// (`xdotool windowclose`, a task manager's "close window").
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace twq {

// Installs the handlers, before SDL_Init: SDL puts its own error handler in
// front of the one it finds and puts that one back at SDL_Quit, when the
// last answers of the server (to SDL's final requests on a destroyed
// window) are still to come. A broken connection then ends the run through
// endForClosedDisplay; an error about the watched window only marks it
// destroyed; any other error goes on to Xlib's own handler.
void takeOverX11Errors();

// Watches the window, when it is an X11 one.
void watchX11Window(SDL_Window* window);

// Takes note of an X event that SDL passes on: the window's DestroyNotify.
void noteX11Event(const SDL_SysWMmsg& message);

// Whether another client destroyed the window, which then counts as closed.
bool x11WindowDestroyed();

}  // namespace twq
