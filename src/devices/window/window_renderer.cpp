#include "devices/window/window_renderer.h"

#include <array>
#include <string_view>

namespace twq {
namespace {

constexpr unsigned kGlRendererName = 0x1F01;  // GL_RENDERER

bool rasterisesOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).substr(0, 6) != "opengl") {
    return false;
  }
  // The renderer's context is current once it has been created.
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRendererName) : nullptr;
  if (name == nullptr) {
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(name));
  constexpr std::array<std::string_view, 3> kProcessorRasterisers{"llvmpipe", "softpipe",
                                                                  "Software Rasterizer"};
  for (const std::string_view rasteriser : kProcessorRasterisers) {
    if (text.find(rasteriser) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

RendererHandle openRenderer(SDL_Window* window) {
  RendererHandle renderer{SDL_CreateRenderer(window, -1, 0)};
  if (renderer && rasterisesOnProcessor(renderer.get())) {
    renderer.reset();
    // Otherwise SDL would put the window's surface on OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  return renderer;
}

}  // namespace twq
