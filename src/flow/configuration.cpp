// SPDX-License-Identifier: MIT
#include "flow/configuration.h"

#include <cmath>

#include "screen/numbers.h"

namespace twq {
namespace {

// The kind a stored or typed number stands for, or NotChosen.
AdapterKind adapterKindOf(float number) {
  const float whole = std::floor(number);
  if (whole == 1.0F) return AdapterKind::Monochrome;
  if (whole == 2.0F) return AdapterKind::Cga;
  if (whole == 3.0F) return AdapterKind::EgaVga;
  return AdapterKind::NotChosen;
}

}  // namespace

bool loadConfiguration(ScreenServices& screen, RunState& state) {
  screen.openForReading(kConfigurationFileName);
  const float stored = screen.readNumber();
  screen.closeFile();
  const AdapterKind kind = adapterKindOf(stored);
  if (kind == AdapterKind::NotChosen) {
    return false;
  }
  state.adapter = kind;
  return true;
}

void askAdapter(ScreenServices& screen, RunState& state) {
  // The question runs on the screen as the program found it, before any
  // mode is set, so it sets no colours.
  screen.clearScreen();
  screen.locate(3, 25);
  screen.printText("Choose the type of adapter you are using", PrintEnding::EndLine);
  screen.locate(5, 20);
  screen.printText("1.) Monochrome", PrintEnding::EndLine);
  screen.locate(6, 20);
  screen.printText("2.) CGA", PrintEnding::EndLine);
  screen.locate(7, 20);
  screen.printText("3.) EGA/VGA", PrintEnding::EndLine);
  // Once the choices are on the screen the answer belongs in the file,
  // whatever happens before a key is typed.
  state.adapterAsked = true;
  screen.locate(10, 15);
  screen.printText("Please type the number corresponding to your setup.", PrintEnding::EndLine);
  for (;;) {
    const AdapterKind kind = adapterKindOf(textToNumber(screen.waitForKey()));
    if (kind != AdapterKind::NotChosen) {
      state.adapter = kind;
      return;
    }
  }
}

void applyAdapter(ScreenServices& screen, AdapterKind kind) {
  screen.setDisplayMode(kind);
  if (kind == AdapterKind::EgaVga) {
    screen.setColor(15, 1);
  }
}

void saveConfiguration(ScreenServices& screen, float value) {
  screen.openForWriting(kConfigurationFileName);
  screen.writeNumberLine(value);
  screen.closeFile();
}

}  // namespace twq
