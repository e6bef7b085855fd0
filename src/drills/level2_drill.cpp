#include "drills/level2_drill.h"

namespace twq {

Screen runLevel2Drill(ScreenServices&, RunState&) { return Screen::Results; }

}  // namespace twq
