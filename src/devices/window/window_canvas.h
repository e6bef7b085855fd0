// SPDX-License-Identifier: MIT
// Puts a picture into the window through a renderer that a graphics
// processor runs: letterboxed to 4:3, pre-scaled by whole factors with
// nearest-neighbour sampling into an intermediate texture, and from there
// smoothly scaled to its place. The processor redraws the whole window at
// every change for next to nothing.
#pragma once

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"
#include "devices/window/canvas.h"
#include "devices/window/sdl_handles.h"

namespace twq {

class WindowCanvas final : public Canvas {
 public:
  explicit WindowCanvas(RendererHandle renderer);

  void show(const Picture& picture, const PixelRect& changed, bool whole) override;
  void forgetTextures() override;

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
