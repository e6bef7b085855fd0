// SPDX-License-Identifier: MIT
// Whole runs of the tutor driven by arbitrary key streams on the virtual
// clock, from every state of the configuration file, with file calls that
// may fail.
//
// The first byte picks the file (missing, empty, 0 to 3, text), whether
// the learner types ahead and which file call fails; then every two bytes
// are one key (or the window closed) and its delay. Checks, besides the
// sanitizers:
// - the run ends through the closing screen or a closed window (status 0),
//   a break (130), a report only where a file call failed, or waiting at a
//   question when the keys ran out;
// - for a learner who does not type ahead, the results table counts every
//   problem shown;
// - a file that held a kind still holds it.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "flow/program.h"
#include "fuzz_input.h"
#include "records/results_log.h"
#include "screen/screen_services.h"
#include "support/faulty_file_system.h"
#include "support/random_learner.h"

namespace {

constexpr const char* kFile = "TBW-QSTP.CFG";

std::optional<std::string> fileBytes() {
  std::ifstream in(kFile, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Every run in a fresh directory of its own would cost more than the run;
// one directory for the whole session, the file rewritten before each run.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  static char directory[] = "/tmp/twq-fuzz-run-XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace twq;
  using testing::FaultyFileSystem;
  if (size == 0) return 0;
  FuzzedDataProvider input(data, size);
  static const char* const kStored[] = {nullptr,   "",        " 0 \r\n", " 1 \r\n",
                                        " 2 \r\n", " 3 \r\n", "EGA\r\n"};
  const std::uint8_t setup = fuzz::takeByte(input);
  const char* stored = kStored[setup % 7];
  const bool typesAhead = setup / 7 % 2 == 1;
  static const FaultyFileSystem::Call kFaults[] = {
      FaultyFileSystem::Call::None, FaultyFileSystem::Call::None, FaultyFileSystem::Call::Read,
      FaultyFileSystem::Call::Write, FaultyFileSystem::Call::Rename};
  const FaultyFileSystem::Call fault = kFaults[setup / 14 % 5];

  std::remove(kFile);
  std::remove(twq::kResultsLogName);
  if (stored) std::ofstream(kFile, std::ios::binary) << stored;
  std::vector<testing::TimedEvent> events;
  while (input.remaining_bytes() >= 2) {
    const std::uint8_t key = fuzz::takeByte(input);
    events.push_back(testing::timedEventOf(key, fuzz::takeByte(input)));
  }
  testing::RandomLearner learner(std::move(events), typesAhead
                                                        ? testing::RandomLearner::TypesAhead::Yes
                                                        : testing::RandomLearner::TypesAhead::No);
  FaultyFileSystem files;
  files.failOn(fault, EIO);
  std::optional<RunOutcome> outcome;
  {
    ScreenServices screen(learner.device(), files);
    RunRecords records(files);
    try {
      outcome = runProgram(screen, records);
    } catch (const ScriptExhausted&) {
      // The keys ran out at a question.
    }
  }
  if (const auto problem =
          testing::runProblem(outcome, learner, fault != FaultyFileSystem::Call::None)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    std::abort();
  }
  const bool heldAKind = setup % 7 >= 3 && setup % 7 <= 5;
  if (heldAKind && fileBytes() != std::string(stored)) std::abort();
  if (files.openDescriptors() != 0) std::abort();
  return 0;
}
