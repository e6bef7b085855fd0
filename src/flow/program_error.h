// SPDX-License-Identifier: MIT
// A failure on its way to the error routine: the code the service raised and
// the step at which it arose.
#pragma once

#include <utility>

#include "base/errors.h"
#include "flow/error_location.h"

namespace twq {

struct ProgramError {
  int code = 0;
  ErrorLocation location = ErrorLocation::LoadConfiguration;
};

// Runs one step of the program; a failing service inside it becomes a
// ProgramError with the step's location.
template <typename Step>
decltype(auto) atStep(ErrorLocation location, Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const ServiceError& error) {
    throw ProgramError{error.code, location};
  }
}

}  // namespace twq
