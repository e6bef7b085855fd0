// Puts a picture into the window: letterboxed to 4:3, pre-scaled by whole
// factors with nearest-neighbour sampling into an intermediate texture, and
// from there smoothly scaled to its place.
#pragma once

#include "devices/window/sdl_handles.h"
#include "devices/picture/layout.h"
#include "devices/picture/picture.h"

namespace twq {

class WindowCanvas {
 public:
  explicit WindowCanvas(RendererHandle renderer);

  void draw(const Picture& picture);
  // After the renderer lost its textures (a device reset).
  void forgetTextures();

 private:
  SDL_Texture* texture(TextureHandle& texture, PixelSize& size, PixelSize wanted, int access,
                       SDL_ScaleMode scaling);
  SDL_Texture* scaledCopy(SDL_Texture* source, PixelSize sourceSize, PixelSize destination);

  RendererHandle renderer_;
  PixelSize largestTexture_;
  bool canRenderToTexture_ = false;
  TextureHandle source_;
  PixelSize sourceSize_;
  TextureHandle scaled_;
  PixelSize scaledSize_;
};

}  // namespace twq
