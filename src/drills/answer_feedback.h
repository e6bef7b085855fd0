// SPDX-License-Identifier: MIT
#pragma once

#include "base/adapter_kind.h"
#include "screen/screen_services.h"

namespace twq {

// The level-1 feedback after an answer: a smiling or frowning face in the
// graphics modes, a message in the text mode; then a pause.
void showAnswerFeedback(ScreenServices& screen, AdapterKind adapter, bool right, int tryNumber,
                        float product);

}  // namespace twq
