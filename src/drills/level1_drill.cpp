#include "drills/level1_drill.h"

namespace twq {

void runLevel1Drill(ScreenServices&, RunState&) {}

}  // namespace twq
