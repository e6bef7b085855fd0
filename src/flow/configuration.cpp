#include "flow/configuration.h"

namespace twq {

// Placeholder until the configuration file is built: always Monochrome.
bool loadConfiguration(ScreenServices&, RunState& state) {
  state.adapter = AdapterKind::Monochrome;
  return true;
}
void askAdapter(ScreenServices&, RunState& state) { state.adapterAsked = true; }
void applyAdapter(ScreenServices& screen, AdapterKind kind) { screen.setDisplayMode(kind); }
void saveConfiguration(ScreenServices&, float) {}

}  // namespace twq
