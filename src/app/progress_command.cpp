// SPDX-License-Identifier: MIT
#include "app/progress_command.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/program_name.h"
#include "files/file_system.h"

namespace twq {
namespace {

bool validString(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Green, cyan and magenta: three colours that every terminal with colours
// has and that stand apart on black and on white alike.
constexpr int kLevelColours[] = {COLOR_GREEN, COLOR_CYAN, COLOR_MAGENTA};

}  // namespace

LogReading readResultsLogIn(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::filesystem::path directory = file.parent_path();
  if (!directory.empty() && !std::filesystem::exists(directory, ignored)) {
    return {};
  }
  return readResultsLog(systemFileSystem(), file.string());
}

ProgressOutput progressOutput(const std::string& shown, const LogReading& reading,
                              const std::optional<ChartStyle>& chart) {
  ProgressOutput output;
  switch (reading.state) {
    case LogReading::State::Missing:
      output.out = "No run has been recorded yet: there is no " + shown + ".\n";
      return output;
    case LogReading::State::Unreadable:
      output.err = std::string(kProgramName) + ": cannot read " + shown + ": " +
                   std::generic_category().message(reading.errnoValue) + "\n";
      output.status = 1;
      return output;
    case LogReading::State::Read: break;
  }
  const ProgressSummary summary = summarizeResultsLog(reading.text);
  if (summary.days.empty()) {
    output.out = summary.unreadableLines == 0 ? "No run has been recorded yet in " + shown + ".\n"
                                              : "No run could be read from " + shown + ".\n";
  } else {
    output.out = "Practice by day, from " + shown + ":\n\n" + progressTable(summary);
    if (chart) output.out += "\n" + progressChart(summary, *chart);
  }
  output.out += unreadableLinesNote(summary.unreadableLines);
  return output;
}

std::optional<ChartStyle> chartStyleFor(int descriptor) {
  if (::isatty(descriptor) != 1) return std::nullopt;
  ChartStyle style;
  std::setlocale(LC_CTYPE, "");
  style.blockCharacters = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* noColour = std::getenv("NO_COLOR");
  int status = 0;
  if ((noColour != nullptr && noColour[0] != '\0') ||
      setupterm(nullptr, descriptor, &status) != OK) {
    return style;
  }
  const char* setForeground = tigetstr("setaf");
  const char* reset = tigetstr("sgr0");
  if (tigetnum("colors") >= 8 && validString(setForeground) && validString(reset)) {
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      style.levelColours[level] = tiparm(setForeground, kLevelColours[level]);
    }
    style.plain = reset;
  }
  TERMINAL* const entry = cur_term;
  del_curterm(entry);
  cur_term = nullptr;
  return style;
}

}  // namespace twq
