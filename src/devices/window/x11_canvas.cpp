// SPDX-License-Identifier: MIT
#include "devices/window/x11_canvas.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace twq {

// Xlib's names stay in this file.
struct X11Canvas::Target {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  GC gc = nullptr;
};

namespace {

// The picture's own layout: a true-colour window of depth 24, which the
// server keeps in 32 bits a pixel.
bool takesPictureLayout(Display* display, const XWindowAttributes& attributes) {
  const Visual* visual = attributes.visual;
  if (attributes.depth != 24 || visual == nullptr || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF) {
    return false;
  }
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool thirtyTwo = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == 24) {
      thirtyTwo = formats[i].bits_per_pixel == 32;
    }
  }
  if (formats != nullptr) {
    XFree(formats);
  }
  return thirtyTwo;
}

}  // namespace

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  auto target = std::make_unique<Target>();
  target->display = info.info.x11.display;
  target->window = info.info.x11.window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(target->display, target->window, &attributes) == 0 ||
      !takesPictureLayout(target->display, attributes)) {
    return nullptr;
  }
  target->visual = attributes.visual;
  // An image request is answered by no event either.
  XGCValues values{};
  values.graphics_exposures = False;
  target->gc = XCreateGC(target->display, target->window, GCGraphicsExposures, &values);
  if (target->gc == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<X11Canvas>(new X11Canvas(window, std::move(target)));
}

X11Canvas::X11Canvas(SDL_Window* window, std::unique_ptr<Target> target)
    : window_(window), target_(std::move(target)) {}

X11Canvas::~X11Canvas() {
  XFreeGC(target_->display, target_->gc);
}

void X11Canvas::show(const Picture& picture, const PixelRect& changed, bool whole) {
  // The size SDL keeps from the server's notices: asking the server would
  // wait for its answer.
  PixelSize output;
  SDL_GetWindowSizeInPixels(window_, &output.width, &output.height);
  if (placement_.fit(output, {picture.width, picture.height})) {
    whole = true;
  }
  const PixelRect rect = placement_.drawn(changed, whole);
  if (rect.width == 0) {
    return;
  }
  Display* display = target_->display;
  if (whole) {
    XSetForeground(display, target_->gc, 0);
    XFillRectangle(display, target_->window, target_->gc, 0, 0, static_cast<unsigned>(output.width),
                   static_cast<unsigned>(output.height));
  }
  placement_.scale(picture, rect, scaled_);
  // The image borrows the pixels for the request alone; Xlib copies them
  // into it, so they may change as soon as XPutImage returns.
  XImage image{};
  image.width = rect.width;
  image.height = rect.height;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(scaled_.data());
  // The pixels' bytes as this process's memory holds them.
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = LSBFirst;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = rect.width * static_cast<int>(sizeof(std::uint32_t));
  image.bits_per_pixel = 32;
  image.red_mask = target_->visual->red_mask;
  image.green_mask = target_->visual->green_mask;
  image.blue_mask = target_->visual->blue_mask;
  if (XInitImage(&image) == 0) {
    return;
  }
  const PixelRect& place = placement_.place();
  XPutImage(display, target_->window, target_->gc, &image, 0, 0, place.x + rect.x, place.y + rect.y,
            static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height));
  XFlush(display);
}

}  // namespace twq
