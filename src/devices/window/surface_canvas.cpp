// SPDX-License-Identifier: MIT
#include "devices/window/surface_canvas.h"

namespace twq {
namespace {

// A surface has no texture size limit; the pre-scale is only a sampling rule.
constexpr PixelSize kNoLimit{1 << 20, 1 << 20};

}  // namespace

// Redraws the whole window or only the scaled counterpart of `changed`. Place and scaler are kept
// between calls and rebuilt when the surface, its size or the picture's size differs, which the
// first usable surface always meets because surface_ starts null.
void SurfaceCanvas::show(const Picture& picture, const PixelRect& changed, bool whole) {
  // The window's surface is made anew after every change of the window's
  // size, and then holds nothing of the old picture.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  const PixelSize output{surface->w, surface->h};
  const PixelSize source{picture.width, picture.height};
  if (surface != surface_ || output != output_ || source != scaler_.source()) {
    surface_ = surface;
    output_ = output;
    place_ = letterbox(output);
    const PixelSize place{place_.width, place_.height};
    scaler_ = PictureScaler(source, place, preScale(source, place, kNoLimit));
    whole = true;
  }
  if (place_.width <= 0 || place_.height <= 0) {
    return;
  }
  PixelRect rect{0, 0, place_.width, place_.height};
  if (whole) {
    // Also blackens the bars around the picture. A partial update never touches them, so they are
    // painted only here.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  } else {
    rect = scaler_.placeRectOf(changed);
    if (rect.width <= 0 || rect.height <= 0) {
      return;
    }
  }
  scaled_.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  scaler_.scale(picture, rect, scaled_.data(), rect.width);

  // rect counts from the corner of the place, the surface from the window's: with place_.x 80 and
  // rect.x 16 the copy starts at column 96.
  const SDL_Rect onWindow{place_.x + rect.x, place_.y + rect.y, rect.width, rect.height};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    return;
  }
  // pitch is the length of a row in bytes and may exceed the visible pixels, so the offset is
  // worked out in bytes.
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
