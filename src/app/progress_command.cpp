// SPDX-License-Identifier: MIT
#include "app/progress_command.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "base/program_name.h"
#include "files/file_system.h"

namespace twq {
namespace {

// Reads the results log and the problems log into summaries, works out from the output descriptor
// how much fits and how to draw, and composes the text for standard output or standard error with
// an exit status. The caller joins the three steps: the logs read and the request are both handed
// to the function that composes the text. Nothing is printed here. Terminal facts are gathered
// while the request is made, so composing depends on its arguments alone.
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
  // A bare file name has an empty parent, meaning the current directory, and skips this test. The
  // error_code overload keeps a failed lookup from throwing.
  if (!directory.empty() && !std::filesystem::exists(directory, ignored)) {
    return {};
  }
  ReadLog read;
  read.scan =
      scanLog(systemFileSystem(), file.string(), [&](const LogLine& line) { read.runs.add(line); });
  if (read.scan.state == LogScan::State::Read) {
    // Older tutors kept none: a missing or unreadable one only leaves the
    // facts out.
    scanLog(systemFileSystem(), (directory / kProblemsLogName).string(),
            [&](const LogLine& line) { read.problems.add(line); });
  }
  return read;
}

ProgressRequest progressRequestFor(int descriptor, bool all, const std::string& learner) {
  ProgressRequest request;
  if (!learner.empty()) request.learner = learner;
  // Asked for even when no chart will be drawn, because an unset style is how the code below
  // learns that the output is no terminal.
  request.chart = chartStyleFor(descriptor);
  if (request.chart) {
    request.view.unicode = request.chart->blockCharacters;
    winsize size{};
    if (::ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      // A window of 24 rows leaves 23. One row leaves 0, which progressOutput raises to 1 line.
      request.view.width = size.ws_col;
      // A line for the shell's prompt after it.
      if (!all) request.view.height = static_cast<std::size_t>(size.ws_row - 1);
    } else if (!all) {
      // The window's size is unknown, so 24 lines are assumed and the width keeps its default.
      request.view.height = 24;
    }
  }
  // A limited height leaves no room for the chart, so on a terminal it is drawn with --all.
  if (!all && request.view.height) request.chart.reset();
  return request;
}

ProgressOutput progressOutput(const std::string& shown, const ReadLog& read,
                              const ProgressRequest& request) {
  ProgressOutput output;
  const LogScan& scan = read.scan;
  std::vector<ProgressSummary> learners = read.runs.summaries();
  if (request.learner) {
    // Filters a separate list; read.runs still knows every learner, which the messages below rely
    // on.
    std::erase_if(learners, [&](const ProgressSummary& learner) {
      return learner.learner != *request.learner;
    });
  }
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
  const Count unreadable = read.runs.unreadableLines();
  if (learners.empty()) {
    // Asks for the unfiltered summaries again, to tell a log without this learner from a log
    // without runs.
    if (request.learner && !read.runs.summaries().empty()) {
      output.out = "No run of " + *request.learner + " has been recorded in " + shown + ".\n";
    } else {
      output.out = unreadable == 0 ? "No run has been recorded yet in " + shown + ".\n"
                                   : "No run could be read from " + shown + ".\n";
    }
  } else {
    // A copy, since the height is reduced below.
    ProgressView view = request.view;
    const std::string name =
        learners.size() == 1 && !learners[0].learner.empty() ? learners[0].learner : "";
    const std::string whose = name.empty() ? "" : " of " + name;
    std::string heading = "Progress" + whose + ", from " + shown + ":\n";
    // Too wide for the window: whose progress, and from where, each on a
    // line of its own (a name always fits in 40 columns).
    const auto widthOf = [](std::string_view text) {
      // Counts characters by skipping UTF-8 continuation bytes, so "é" with its two bytes counts
      // as one.
      return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
    };
    // The 1 taken off is the heading's line break. Without a height limit the heading stays on one
    // line.
    if (view.height && widthOf(heading) - 1 > view.width) {
      heading =
          (name.empty() ? "Progress,\n" : "Progress of\n" + name + "\n") + "from " + shown + ":\n";
    }
    // The heading, its blank line, and the notes that may follow.
    const std::size_t around =
        static_cast<std::size_t>(std::count(heading.begin(), heading.end(), '\n')) + 1 +
        (unreadable > 0 ? 1U : 0U) + (read.problems.unreadableLines() > 0 ? 1U : 0U);
    if (view.height) view.height = *view.height > around ? *view.height - around : 1;
    output.out = heading + "\n" + progressText(learners, read.problems, view);
    if (request.chart) {
      for (const ProgressSummary& learner : learners) {
        output.out += "\n" + progressChart(learner, *request.chart);
      }
    }
  }
  output.out += unreadableLinesNote(unreadable);
  if (read.problems.unreadableLines() > 0) {
    output.out += unreadableLinesNote(read.problems.unreadableLines(), "the problems log");
  }
  return output;
}

std::optional<ChartStyle> chartStyleFor(int descriptor) {
  if (::isatty(descriptor) != 1) return std::nullopt;
  ChartStyle style;
  // Must come before nl_langinfo, which reports the character set of the current locale; a program
  // starts in the "C" locale.
  std::setlocale(LC_CTYPE, "");
  style.blockCharacters = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* noColour = std::getenv("NO_COLOR");
  int status = 0;
  // NO_COLOR set to nothing does not count. Passing a status pointer makes setupterm return an
  // error instead of ending the program when the terminal is unknown.
  if ((noColour != nullptr && noColour[0] != '\0') ||
      setupterm(nullptr, descriptor, &status) != OK) {
    return style;
  }
  const char* setForeground = tigetstr("setaf");
  const char* reset = tigetstr("sgr0");
  // tigetstr returns null for an absent capability and -1 as a pointer for a name that is no
  // string capability, so both are ruled out before use.
  if (tigetnum("colors") >= 8 && validString(setForeground) && validString(reset)) {
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      // kLevelColours needs an entry for each of the kLoggedLevels.
      style.levelColours[level] = tiparm(setForeground, kLevelColours[level]);
    }
    style.plain = reset;
  }
  TERMINAL* const entry = cur_term;
  // Comes after the last use of setForeground and reset, which point into the entry freed here.
  // Clearing cur_term keeps curses from holding a pointer to freed memory.
  del_curterm(entry);
  cur_term = nullptr;
  return style;
}

}  // namespace twq
