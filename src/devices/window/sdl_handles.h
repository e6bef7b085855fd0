// SPDX-License-Identifier: MIT
// Owning handles for the SDL objects of the window, so that every way out of
// a half-finished start leaves nothing open.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace twq {

struct SdlDestroy {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDestroy>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDestroy>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDestroy>;

// SDL's account of its last failure, for a message; some of its failures
// leave none.
inline std::string sdlFailure() {
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? error : "SDL gave no reason";
}

// SDL itself, from a successful SDL_Init to SDL_Quit (which also gives the
// signal handlers back).
class SdlSession {
 public:
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() { SDL_Quit(); }
};

}  // namespace twq
