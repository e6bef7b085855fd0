// SPDX-License-Identifier: MIT
#include "devices/window/x11_queries.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace twq {
namespace {

// The X display of an SDL window, or null on another window system.
Display* x11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version the caller was built with from this field and refuses the query if it is
  // not filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return info.info.x11.display;
}

// Xlib insists on places for the three numbers, though only the yes or no is used.
bool hasExtension(Display* display, const char* name) {
  int opcode = 0;
  int event = 0;
  int error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error) != 0;
}

}  // namespace

bool onX11(SDL_Window* window) {
  return x11DisplayOf(window) != nullptr;
}

bool graphicsProcessorDraws(SDL_Window* window) {
  Display* display = x11DisplayOf(window);
  if (display == nullptr) {
    return true;
  }
  // GLX alone is not enough: a server offering it without one of the other three gives false.
  return hasExtension(display, "GLX") &&
         (hasExtension(display, "DRI3") || hasExtension(display, "DRI2") ||
          hasExtension(display, "NV-GLX"));
}

bool windowManagerRuns(SDL_Window* window) {
  Display* display = x11DisplayOf(window);
  if (display == nullptr) {
    return true;
  }
  // A conforming window manager names its own window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // Asked with only-if-exists, the server answers None when no client has ever used this name, so
  // no property can bear it.
  if (check == None) {
    return false;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  // The length 1 counts 32-bit units, room for a single window id; False leaves the property in
  // place.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &left, &value);
  // Success also comes back for a missing property, with type None and count 0, so the type and
  // count must be checked too.
  const bool named = status == Success && type == XA_WINDOW && count == 1;
  if (value != nullptr) {
    XFree(value);
  }
  return named;
}

}  // namespace twq
