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

ReadLog readResultsLogIn(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::filesystem::path directory = file.parent_path();
  if (!directory.empty() && !std::filesystem::exists(directory, ignored)) {
    return {};
  }
  ProgressSummarizer summarizer;
  ReadLog read;
  read.scan = scanLog(systemFileSystem(), file.string(),
                      [&](const LogLine& line) { summarizer.add(line); });
  read.summary = summarizer.summary();
  return read;
}

ProgressOutput progressOutput(const std::string& shown, const ReadLog& read,
                              const std::optional<ChartStyle>& chart) {
  ProgressOutput output;
  const LogScan& scan = read.scan;
  const ProgressSummary& summary = read.summary;
  switch (scan.state) {
    case LogScan::State::Missing:
      output.out = "No run has been recorded yet: there is no " + shown + ".\n";
      return output;
    case LogScan::State::Unreadable:
      output.err = std::string(kProgramName) + ": cannot read " + shown + ": " +
                   fileProblemReason(scan.errnoValue) + "\n";
      output.status = 1;
      return output;
    case LogScan::State::Read: break;
  }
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
