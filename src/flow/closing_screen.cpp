#include "flow/closing_screen.h"

namespace twq {

void showClosingScreen(ScreenServices&, const RunState&) {}

}  // namespace twq
