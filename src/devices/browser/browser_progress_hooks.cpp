// SPDX-License-Identifier: MIT
// The logs kept in the browser's storage, as they are kept, for the
// Progress view, which sums them up with a module of its own
// (progress_module.cpp) and saves them as files.
#include <emscripten/emscripten.h>

#include <string>

#include "files/file_system.h"
#include "records/problems_log.h"
#include "records/results_log_file.h"

namespace {

// The log of the page's directory (the current one), or the empty text when
// there is none yet or it cannot be read.
const char* keptLog(const char* name) {
  static std::string text;
  text = twq::readResultsLog(twq::systemFileSystem(), name).text;
  return text.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* twq_results_log() {
  return keptLog(twq::kResultsLogName);
}

EMSCRIPTEN_KEEPALIVE const char* twq_problems_log() {
  return keptLog(twq::kProblemsLogName);
}
}
