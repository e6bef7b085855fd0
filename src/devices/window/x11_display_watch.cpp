// SPDX-License-Identifier: MIT
#include "devices/window/x11_display_watch.h"

#include <X11/Xlib.h>

#include "devices/window/display_closed.h"

namespace twq {
namespace {

// Xlib's handlers take no context of their own: the one window of the
// process is kept here.
Window watchedWindow = 0;
bool windowDestroyed = false;
XErrorHandler xlibHandler = nullptr;

extern "C" int onConnectionLost(Display* /*display*/) {
  endForClosedDisplay();
}

extern "C" int onRequestError(Display* display, XErrorEvent* error) {
  const bool aboutTheWindow = watchedWindow != 0 && error->resourceid == watchedWindow &&
                              (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (aboutTheWindow) {
    windowDestroyed = true;
    return 0;
  }
  return xlibHandler != nullptr ? xlibHandler(display, error) : 0;
}

}  // namespace

void takeOverX11Errors() {
  XSetIOErrorHandler(onConnectionLost);
  const XErrorHandler earlier = XSetErrorHandler(onRequestError);
  if (earlier != onRequestError) {
    xlibHandler = earlier;
  }
}

void watchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  watchedWindow = info.info.x11.window;
  windowDestroyed = false;
  // The DestroyNotify of the window comes among the window system's own
  // events, which SDL passes on only when asked.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void noteX11Event(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == watchedWindow) {
    windowDestroyed = true;
  }
}

bool x11WindowDestroyed() {
  return windowDestroyed;
}

}  // namespace twq
