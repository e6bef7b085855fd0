// SPDX-License-Identifier: MIT
#include "devices/window/window_canvas.h"

namespace twq {
namespace {

// What a renderer that names no limit is trusted with.
constexpr int kAssumedLargestTexture = 8192;

// Each side falls back on its own: a renderer that reports a width of 4096 and a height of 0 gets
// 4096 by 8192.
PixelSize largestTextureOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  PixelSize largest{kAssumedLargestTexture, kAssumedLargestTexture};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) {
      largest.width = info.max_texture_width;
    }
    if (info.max_texture_height > 0) {
      largest.height = info.max_texture_height;
    }
  }
  return largest;
}

}  // namespace

// The later initialisers read renderer_, not the moved-from parameter, so renderer_ must stay
// declared before them in the class.
WindowCanvas::WindowCanvas(RendererHandle renderer)
    : renderer_(std::move(renderer)),
      largestTexture_(largestTextureOf(renderer_.get())),
      canRenderToTexture_(SDL_RenderTargetSupported(renderer_.get()) == SDL_TRUE) {}

// The remembered sizes may stay: texture() tests the handle first, so the next show creates both
// textures anew.
void WindowCanvas::forgetTextures() {
  source_.reset();
  scaled_.reset();
}

// Returns the cached texture while its size still fits, otherwise replaces it. Access and scaling
// are not compared, so a handle must be asked for with the same ones every time. A failed creation
// clears the size and returns null, and the next call tries again.
SDL_Texture* WindowCanvas::texture(TextureHandle& texture, PixelSize& size, PixelSize wanted,
                                   int access, SDL_ScaleMode scaling) {
  if (texture && size == wanted) {
    return texture.get();
  }
  texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XRGB8888, access, wanted.width,
                                  wanted.height));
  size = texture ? wanted : PixelSize{};
  if (texture) {
    SDL_SetTextureScaleMode(texture.get(), scaling);
  }
  return texture.get();
}

// First of two scaling steps: the source is enlarged by whole factors into scaled_, which show
// then fits to the place with linear filtering. Factors of 2 across and 3 down turn 640 by 400
// into 1280 by 1200. Null means the caller should draw the source directly.
SDL_Texture* WindowCanvas::scaledCopy(SDL_Texture* source, PixelSize sourceSize,
                                      PixelSize destination) {
  if (!canRenderToTexture_) {
    return nullptr;  // the picture then goes to the window in one nearest-neighbour step
  }
  const ScaleFactors factors = preScale(sourceSize, destination, largestTexture_);
  const PixelSize wanted{sourceSize.width * factors.across, sourceSize.height * factors.down};
  SDL_Texture* scaled =
      texture(scaled_, scaledSize_, wanted, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear);
  if (scaled == nullptr || SDL_SetRenderTarget(renderer_.get(), scaled) != 0) {
    return nullptr;
  }
  SDL_RenderCopy(renderer_.get(), source, nullptr, nullptr);
  // Back to the window, or the clear and the final copy in show would land in the texture.
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  return scaled;
}

// Every call uploads and draws the entire picture, because SDL does not promise that the back
// buffer survives a present.
void WindowCanvas::show(const Picture& picture, const PixelRect& /*changed*/, bool /*whole*/) {
  SDL_Renderer* renderer = renderer_.get();
  PixelSize output;
  SDL_GetRendererOutputSize(renderer, &output.width, &output.height);
  const PixelRect place = letterbox(output);
  const PixelSize pictureSize{picture.width, picture.height};

  SDL_Texture* shown = nullptr;
  // Without room for the picture no texture is made, but the window is still cleared and
  // presented.
  if (place.width > 0 && place.height > 0) {
    shown = texture(source_, sourceSize_, pictureSize, SDL_TEXTUREACCESS_STREAMING,
                    SDL_ScaleModeNearest);
  }
  if (shown != nullptr) {
    SDL_UpdateTexture(shown, nullptr, picture.pixels.data(),
                      picture.width * static_cast<int>(sizeof(std::uint32_t)));
    if (SDL_Texture* scaled = scaledCopy(shown, pictureSize, {place.width, place.height})) {
      shown = scaled;
    }
  }

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
  if (shown != nullptr) {
    const SDL_Rect destination{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer, shown, nullptr, &destination);
  }
  SDL_RenderPresent(renderer);
}

}  // namespace twq
