// SPDX-License-Identifier: MIT
// The page's hooks into the results log kept in the browser's storage.
#include <emscripten/emscripten.h>

#include <string>

#include "devices/browser/browser_progress.h"
#include "files/file_system.h"
#include "records/results_log_file.h"

namespace {

// The log of the page's directory (the current one), or the empty text when
// there is none yet or it cannot be read.
std::string keptLog() {
  return twq::readResultsLog(twq::systemFileSystem(), twq::kResultsLogName).text;
}

}  // namespace

extern "C" {

// The log summed up by day, for the Progress view.
EMSCRIPTEN_KEEPALIVE const char* twq_progress() {
  static std::string json;
  json = twq::progressJson(twq::summarizeResultsLog(keptLog()));
  return json.c_str();
}

// The log as it is kept, for "Save as file".
EMSCRIPTEN_KEEPALIVE const char* twq_results_log() {
  static std::string text;
  text = keptLog();
  return text.c_str();
}
}
