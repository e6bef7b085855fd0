// SPDX-License-Identifier: MIT
// The native program's screen for the page's end-to-end test: runs the
// tutor on the headless device from a given time of day (which seeds the
// problems) and configuration file, types the keys read from standard input
// (a key without a character as byte 0 and its scan code, as the program
// reads it), and prints the 25 rows at which it waits once the keys run out.
//
//   screen_after_keys HUNDREDTHS [CONFIGURATION-BYTES] < keys
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "devices/headless/headless_device.h"
#include "flow/program.h"
#include "screen/screen_services.h"
#include "support/temporary_directory.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s HUNDREDTHS [CONFIGURATION-BYTES] < keys\n", argv[0]);
    return 2;
  }
  const twq::testing::TemporaryDirectory directory(twq::testing::TemporaryDirectory::Enter::Yes);
  if (argc == 3) {
    std::ofstream("TBW-QSTP.CFG", std::ios::binary) << argv[2];
  }
  twq::HeadlessDevice device;
  device.setTimeOfDay(std::strtol(argv[1], nullptr, 10));
  const std::string keys(std::istreambuf_iterator<char>(std::cin), {});
  for (std::size_t at = 0; at < keys.size(); ++at) {
    const bool extended = keys[at] == '\0' && at + 1 < keys.size();
    device.press(keys.substr(at, extended ? 2 : 1));
    at += extended ? 1 : 0;
  }
  try {
    twq::ScreenServices screen(device);
    twq::RunRecords records;
    twq::runProgram(screen, records);
  } catch (const twq::ScriptExhausted&) {
    // Where the learner of the page stands now.
  }
  for (const std::string& row : device.rows()) {
    std::cout << row << '\n';
  }
  return 0;
}
