// SPDX-License-Identifier: MIT
// The line editor's warning: a short tone through SDL audio, or silence
// where no audio device can be opened.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace twq {

class WindowBeep {
 public:
  WindowBeep();
  WindowBeep(const WindowBeep&) = delete;
  WindowBeep& operator=(const WindowBeep&) = delete;
  ~WindowBeep();

  void play();
  // An open audio device keeps a thread feeding silence, so it is given up
  // as soon as the tone has sounded.
  void releaseWhenSilent();
  // How long a wait may sleep before releaseWhenSilent can give the device
  // up; nothing while none is open.
  [[nodiscard]] std::optional<std::chrono::milliseconds> untilRelease() const;

 private:
  bool open();
  void close();

  std::vector<std::int16_t> tone_;
  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  std::uint64_t soundsUntil_ = 0;  // SDL ticks
};

}  // namespace twq
