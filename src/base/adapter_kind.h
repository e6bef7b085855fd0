// SPDX-License-Identifier: MIT
// The three kinds of display the tutor can run on, as the configuration file
// stores them.
#pragma once

namespace twq {

enum class AdapterKind {
  NotChosen = 0,
  Monochrome = 1,
  Cga = 2,
  EgaVga = 3,
};

}  // namespace twq
