// SPDX-License-Identifier: MIT
#include "app/report_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <vector>

#include "app/escaped_text.h"
#include "base/local_time.h"
#include "base/program_name.h"
#include "files/file_system.h"
#include "records/progress_html.h"

// Writes the progress as an HTML page and starts the desktop's opener on a file. The page is built
// whole in memory, saved under a temporary name and then renamed over the target, so a failed save
// leaves the old report in place. Both public functions return their messages and status instead
// of printing; opening is a separate step that expects the file to exist already.
extern char** environ;

namespace twq {
namespace {

std::string nowText() {
  std::array<char, kIsoTimeLength> text{};
  formatIsoTime(calendarTimeOf(systemLocalTime()), text);
  return {text.data(), 16};  // to the minute
}

// 0, or the errno of the step that failed; the old file stays then.
int saveWhole(FileSystem& files, const std::string& name, const std::string& content) {
  std::string created;
  const int descriptor = files.createBeside(name, created);
  // File operations here report failure as a negative errno, so the sign is turned to give the
  // caller a plain one.
  if (descriptor < 0) return -descriptor;
  std::size_t done = 0;
  int failure = 0;
  // A write may take just part of the content, so the loop goes on from what is done. Writing
  // nothing counts as a full disk; otherwise the loop could run for ever.
  while (done < content.size() && failure == 0) {
    const long written = files.write(descriptor, content.data() + done, content.size() - done);
    if (written <= 0) {
      failure = written < 0 ? static_cast<int>(-written) : ENOSPC;
    } else {
      done += static_cast<std::size_t>(written);
    }
  }
  // Flushed before the rename, so that the name does not pass to content that is still unwritten.
  if (failure == 0 && files.flush(descriptor) < 0) failure = EIO;
  // Closes after a failure too, but keeps the first failure as the one reported.
  if (const int closed = files.close(descriptor); failure == 0 && closed < 0) failure = -closed;
  if (failure == 0) {
    if (const int renamed = files.rename(created, name); renamed < 0) failure = -renamed;
  }
  if (failure != 0) files.remove(created);
  return failure;
}

}  // namespace

ProgressOutput writeReport(const std::string& shownLog, const ReadLog& read,
                           const std::optional<std::string>& learner,
                           const std::filesystem::path& file) {
  ProgressOutput output;
  // The escaped form is for messages; the file is opened by its unchanged path.
  const std::string shown = escapedText(file.string());
  switch (read.scan.state) {
    case LogScan::State::Unreadable:
      output.err = std::string(kProgramName) + ": cannot read " + shownLog + ": " +
                   fileProblemReason(read.scan.errnoValue) + "\n";
      output.status = 1;
      return output;
    // A missing log is no error here: a page is still written, from empty summaries.
    case LogScan::State::Missing:
    case LogScan::State::Read: break;
  }
  std::vector<ProgressSummary> learners = read.runs.summaries();
  if (learner) {
    std::erase_if(learners, [&](const ProgressSummary& one) { return one.learner != *learner; });
  }
  const std::string page = progressHtml(learners, read.problems, shownLog, nowText());
  if (const int failure = saveWhole(systemFileSystem(), file.string(), page); failure != 0) {
    output.err = std::string(kProgramName) + ": the report could not be written to " + shown +
                 ": " + fileProblemReason(failure) + "\n";
    output.status = 1;
    return output;
  }
  output.out = "The report is in " + shown + ".\n";
  return output;
}

ProgressOutput openReport(const std::filesystem::path& file) {
  ProgressOutput output;
  std::string opener = "xdg-open";
  std::string path = file.string();
  // The argument list wants writable char pointers, so it points into the two strings, which must
  // stay alive and unchanged until the spawn. The null ends the list.
  std::vector<char*> arguments = {opener.data(), path.data(), nullptr};
  pid_t child = 0;
  int status = 0;
  const int spawned =
      ::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments.data(), environ);
  if (spawned == 0) {
    // Waits for the opener to exit, and starts the wait again when a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // spawned is tested first because status is still 0 when nothing was started, which would read
  // as a successful exit.
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    output.err = std::string(kProgramName) + ": nothing could open the report " +
                 escapedText(path) + " (xdg-open " +
                 (spawned != 0 ? "is missing" : "found no program for it") + ")\n";
    output.status = 1;
  }
  return output;
}

}  // namespace twq
