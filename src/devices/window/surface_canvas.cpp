// SPDX-License-Identifier: MIT
#include "devices/window/surface_canvas.h"

namespace twq {

// Scales the changed part of the picture into a reused buffer, converts it to the surface's pixel
// format at its place in the window, and sends just that rectangle. A new surface or a new size
// turns the call into a whole redraw, which also blackens the bars around the picture.
void SurfaceCanvas::show(const Picture& picture, const PixelRect& changed, bool whole) {
  // The window's surface is made anew after every change of the window's
  // size, and then holds nothing of the old picture.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  const bool newSurface = surface != surface_;
  surface_ = surface;
  // `fit` stands first so that it runs for a new surface too; skipped, it would leave the
  // placement at the old size.
  if (placement_.fit({surface->w, surface->h}, {picture.width, picture.height}) || newSurface) {
    whole = true;
  }
  const PixelRect rect = placement_.drawn(changed, whole);
  if (rect.width == 0) {
    return;
  }
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  placement_.scale(picture, rect, scaled_);

  const PixelRect& place = placement_.place();
  const SDL_Rect onWindow{place.x + rect.x, place.y + rect.y, rect.width, rect.height};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    return;
  }
  // With a pitch of 2560 and 4 bytes a pixel, x 10 and y 2 start at byte 2 * 2560 + 40 = 5160.
  auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(onWindow.y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(onWindow.x) * surface->format->BytesPerPixel;
  SDL_ConvertPixels(rect.width, rect.height, SDL_PIXELFORMAT_XRGB8888, scaled_.data(),
                    rect.width * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
                    target, surface->pitch);
  if (SDL_MUSTLOCK(surface)) {
    SDL_UnlockSurface(surface);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &onWindow, 1);
  }
}

}  // namespace twq
