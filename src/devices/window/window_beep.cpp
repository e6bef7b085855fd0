// SPDX-License-Identifier: MIT
#include "devices/window/window_beep.h"

#include <algorithm>

#include "devices/merged_beeps.h"

namespace twq {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kFrequency = 800;  // the PC speaker's usual beep
constexpr int kToneMilliseconds = static_cast<int>(kBeepLength.count());
constexpr int kFadeSamples = kSampleRate / 200;  // 5 ms, so the tone does not click
constexpr int kAmplitude = 6000;
// The audio system's own buffering, after the last sample was handed over.
constexpr std::uint64_t kDrainMilliseconds = 250;

std::vector<std::int16_t> squareTone() {
  constexpr int samples = kSampleRate * kToneMilliseconds / 1000;
  constexpr int halfWave = kSampleRate / kFrequency / 2;
  std::vector<std::int16_t> tone(samples);
  for (int index = 0; index < samples; ++index) {
    const int fade = std::min({kFadeSamples, index, samples - 1 - index});
    const int level = kAmplitude * fade / kFadeSamples;
    tone[static_cast<std::size_t>(index)] =
        static_cast<std::int16_t>((index / halfWave) % 2 == 0 ? level : -level);
  }
  return tone;
}

}  // namespace

WindowBeep::WindowBeep() : tone_(squareTone()) {}

WindowBeep::~WindowBeep() {
  close();
}

void WindowBeep::play() {
  if (device_ == 0 && !open()) {
    return;
  }
  SDL_ClearQueuedAudio(device_);
  if (SDL_QueueAudio(device_, tone_.data(),
                     static_cast<Uint32>(tone_.size() * sizeof(std::int16_t))) != 0) {
    close();
    unavailable_ = true;
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
  soundsUntil_ = SDL_GetTicks64() + kToneMilliseconds + kDrainMilliseconds;
}

void WindowBeep::releaseWhenSilent() {
  if (device_ != 0 && SDL_GetTicks64() >= soundsUntil_ && SDL_GetQueuedAudioSize(device_) == 0) {
    close();
  }
}

std::optional<std::chrono::milliseconds> WindowBeep::untilRelease() const {
  if (device_ == 0) {
    return std::nullopt;
  }
  // Once the tone should have ended, the queue is looked at again shortly.
  constexpr std::uint64_t kLookAgain = 50;
  const std::uint64_t now = SDL_GetTicks64();
  return std::chrono::milliseconds(soundsUntil_ > now ? soundsUntil_ - now : kLookAgain);
}

bool WindowBeep::open() {
  if (unavailable_) {
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ != 0) {
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // One failed attempt is enough: probing the audio system again at every
  // beep could stall the line editor.
  unavailable_ = true;
  return false;
}

void WindowBeep::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }
}

}  // namespace twq
