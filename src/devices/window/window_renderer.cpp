// SPDX-License-Identifier: MIT
#include "devices/window/window_renderer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "devices/window/sdl_handles.h"
#include "devices/window/surface_canvas.h"
#include "devices/window/window_canvas.h"
#include "devices/window/x11_canvas.h"
#include "devices/window/x11_queries.h"

namespace twq {
namespace {

constexpr unsigned kGlRendererName = 0x1F01;  // GL_RENDERER

// The check after the fact, for a display that offers a graphics processor
// this process cannot use (a remote X server, say).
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
  return std::ranges::any_of(kProcessorRasterisers, [&](std::string_view rasteriser) {
    return text.find(rasteriser) != std::string_view::npos;
  });
}

}  // namespace

std::unique_ptr<Canvas> openCanvas(SDL_Window* hiddenWindow, std::string& whyNot) {
  std::string rendererFailure;
  // A renderer the user asked for stands.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || graphicsProcessorDraws(hiddenWindow)) {
    SDL_ClearError();
    RendererHandle renderer{SDL_CreateRenderer(hiddenWindow, -1, 0)};
    if (renderer && !rasterisesOnProcessor(renderer.get())) {
      return std::make_unique<WindowCanvas>(std::move(renderer));
    }
    if (!renderer) {
      rendererFailure = "no renderer: " + sdlFailure() + "; ";
    }
  }
  if (auto canvas = X11Canvas::open(hiddenWindow)) {
    return canvas;
  }
  // Otherwise SDL would put an X11 window's surface on OpenGL after all.
  // (SDL decides this once, at the first surface of the process.)
  if (onX11(hiddenWindow)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_ClearError();
  if (SDL_GetWindowSurface(hiddenWindow) == nullptr) {
    whyNot = "nothing can draw into the window (" + rendererFailure +
             "no surface: " + sdlFailure() + ")";
    return nullptr;
  }
  return std::make_unique<SurfaceCanvas>(hiddenWindow);
}

}  // namespace twq
