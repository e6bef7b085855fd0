#include "drills/practice_again.h"

namespace twq {

Screen askPracticeAgain(ScreenServices&, const RunState&) { return Screen::Results; }

}  // namespace twq
