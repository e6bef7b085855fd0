#include "drills/answer_feedback.h"

namespace twq {

void showAnswerFeedback(ScreenServices&, AdapterKind, bool, int, float) {}

}  // namespace twq
