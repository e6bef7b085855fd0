#include "devices/window/window_renderer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <array>
#include <string_view>

#include "devices/window/surface_canvas.h"
#include "devices/window/window_canvas.h"

namespace twq {
namespace {

constexpr unsigned kGlRendererName = 0x1F01;  // GL_RENDERER

bool hasExtension(Display* display, const char* name) {
  int opcode = 0;
  int event = 0;
  int error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error) != 0;
}

// Asked of the X server, without loading any OpenGL driver: it hands
// clients a graphics processor through DRI3 or DRI2 (Mesa's drivers) or
// NV-GLX (the proprietary NVIDIA one). Without any of them OpenGL would
// run on the processor. Other window systems are left to SDL's choice.
bool graphicsProcessorDraws(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  return hasExtension(display, "GLX") &&
         (hasExtension(display, "DRI3") || hasExtension(display, "DRI2") ||
          hasExtension(display, "NV-GLX"));
}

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
  for (const std::string_view rasteriser : kProcessorRasterisers) {
    if (text.find(rasteriser) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<Canvas> openCanvas(SDL_Window* hiddenWindow) {
  // A renderer the user asked for stands.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || graphicsProcessorDraws(hiddenWindow)) {
    RendererHandle renderer{SDL_CreateRenderer(hiddenWindow, -1, 0)};
    if (renderer && !rasterisesOnProcessor(renderer.get())) {
      return std::make_unique<WindowCanvas>(std::move(renderer));
    }
  }
  // Otherwise SDL would put the window's surface on OpenGL after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(hiddenWindow) == nullptr) {
    return nullptr;
  }
  return std::make_unique<SurfaceCanvas>(hiddenWindow);
}

}  // namespace twq
