#include "flow/main_menu.h"

namespace twq {

int runMainMenu(ScreenServices&, const RunState&) { return 4; }

}  // namespace twq
