#include "drills/level3_drill.h"

namespace twq {

void runLevel3Drill(ScreenServices&, RunState&) {}

}  // namespace twq
