// SPDX-License-Identifier: MIT
// The display kind of the learner, asked once and remembered in a one-line
// configuration file in the current directory.
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

inline constexpr const char* kConfigurationFileName = "TBW-QSTP.CFG";

// Reads the stored kind into state.adapter; false when none is stored.
// Raises 53 for a missing file and 62 for one that ends before a number.
bool loadConfiguration(ScreenServices& screen, RunState& state);

// Shows the adapter question and stores the kind typed.
void askAdapter(ScreenServices& screen, RunState& state);

// Sets the display mode of the kind (and EgaVga's colours).
void applyAdapter(ScreenServices& screen, AdapterKind kind);

// Creates or replaces the file with the one number.
void saveConfiguration(ScreenServices& screen, float value);

}  // namespace twq
