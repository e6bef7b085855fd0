// SPDX-License-Identifier: MIT
#include "devices/browser/browser_beep.h"

#include <emscripten/emscripten.h>

#include <chrono>

#include "devices/merged_beeps.h"

// clang-format off
EM_JS(void, openAudio, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Module.twqAudio && Context) {
    // Should creating the context throw, the null left behind makes playTone return without a
    // sound.
    try {
      Module.twqAudio = new Context();
      // A running context keeps the audio thread busy; it sleeps between tones.
      Module.twqAudio.suspend();
    } catch (error) {
      Module.twqAudio = null;
    }
  }
});

// Wakes the shared context, plays a square wave at a tenth of full gain, and suspends the context
// once the tone has ended.
EM_JS(void, playTone, (double frequency, double seconds), {
  const audio = Module.twqAudio;
  if (!audio) return;
  audio.resume();
  const tone = audio.createOscillator();
  const volume = audio.createGain();
  tone.type = "square";
  tone.frequency.value = frequency;
  volume.gain.value = 0.1;
  tone.connect(volume).connect(audio.destination);
  tone.onended = () => audio.suspend();
  tone.start();
  tone.stop(audio.currentTime + seconds);
});
// clang-format on

namespace twq {
namespace {

constexpr double kFrequency = 800;
// Web Audio counts in seconds, as duration<double> does: 200 ms becomes 0.2.
constexpr double kSeconds = std::chrono::duration<double>(kBeepLength).count();

}  // namespace

// Only the first call opens the audio, so it may be called on every key press; until then play
// does nothing.
void BrowserBeep::allow() {
  if (!allowed_) {
    allowed_ = true;
    openAudio();
  }
}

void BrowserBeep::play() {
  if (allowed_) {
    playTone(kFrequency, kSeconds);
  }
}

}  // namespace twq
