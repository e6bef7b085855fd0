#include "flow/title_sequence.h"

namespace twq {

void showTitleSequence(ScreenServices&, const RunState&) {}

}  // namespace twq
