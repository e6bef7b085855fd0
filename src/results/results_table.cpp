#include "results/results_table.h"

namespace twq {

void showResults(ScreenServices&, const RunState&) {}

}  // namespace twq
