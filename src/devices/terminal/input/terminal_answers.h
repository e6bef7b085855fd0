// SPDX-License-Identifier: MIT
// The terminal's answers to the queries at start, among the sequences it
// sends: the primary device attributes (CSI ? ... c), the cell size in
// pixels (CSI 6 ; height ; width t), the largest sixel picture
// (XTSMGRAPHICS: CSI ? 2 ; status ; width ; height S), the kitty
// graphics answer (APC G ... ; OK ST) and the cursor's colour (OSC 12 ;
// colour ST).
#pragma once

#include "devices/terminal/input/sequence_parser.h"
#include "devices/terminal/setup/picture_detection.h"

namespace twq {

// Adds what the sequence answers to the answers; false when it is no
// answer at all.
bool takeAnswer(const Sequence& sequence, QueryAnswers& answers);

}  // namespace twq
