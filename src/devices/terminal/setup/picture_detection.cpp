// SPDX-License-Identifier: MIT
#include "devices/terminal/setup/picture_detection.h"

#include <chafa.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <vector>

#include "screen/screen_model.h"

extern char** environ;

namespace twq {
namespace {

constexpr std::chrono::milliseconds kAnswerWait{100};
// Smaller cells than the EgaVga screen's would lose whole rows and columns
// of its pixels (an "m" would turn into an "n"); block art with the printed
// text in the terminal's own font reads better then.
constexpr CellPixels kSmallestCell{kCellWidth, 14};

constexpr int kLargestNumber = 99'999;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The numbers of a parameter list such as "62;4;22".
std::vector<int> parameters(std::string_view list) {
  std::vector<int> numbers{0};
  for (const char c : list) {
    if (c == ';') {
      numbers.push_back(0);
    } else {
      // Capped: no answer means anything this large, and no overflow.
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), kLargestNumber);
    }
  }
  return numbers;
}

// The length of the control sequence "ESC [ ? digits-and-semicolons c" or
// "ESC [ digits-and-semicolons t" at the start of the bytes, 0 when none is
// complete there.
std::size_t csiAnswerLength(std::string_view bytes, bool privateMarker, char final) {
  const std::string_view start = privateMarker ? "\x1b[?" : "\x1b[";
  if (!bytes.starts_with(start)) {
    return 0;
  }
  for (std::size_t at = start.size(); at < bytes.size(); ++at) {
    if (bytes[at] == final && at > start.size()) {
      return at + 1;
    }
    if (!isDigit(bytes[at]) && bytes[at] != ';') {
      return 0;
    }
  }
  return 0;
}

// The length of "ESC _ G ... ESC \" at the start, 0 when none is complete.
std::size_t graphicsAnswerLength(std::string_view bytes) {
  if (!bytes.starts_with("\x1b_G")) {
    return 0;
  }
  const std::size_t end = bytes.find("\x1b\\");
  return end == std::string_view::npos ? 0 : end + 2;
}

void takeAttributes(std::string_view list, QueryAnswers& answers) {
  answers.attributesArrived = true;
  const std::vector<int> numbers = parameters(list);
  // The first number names the terminal class; the rest are features.
  for (std::size_t at = 1; at < numbers.size(); ++at) {
    answers.sixel = answers.sixel || numbers[at] == 4;
  }
}

void takeCellSize(std::string_view list, QueryAnswers& answers) {
  const std::vector<int> numbers = parameters(list);
  if (numbers.size() == 3 && numbers[0] == 6) {
    answers.cell = {numbers[2], numbers[1]};
  }
}

std::optional<PictureProtocol> protocolNamed(std::string_view name) {
  if (name == "kitty") {
    return PictureProtocol::Kitty;
  }
  if (name == "sixel") {
    return PictureProtocol::Sixel;
  }
  if (name == "iterm2") {
    return PictureProtocol::Iterm2;
  }
  if (name == "blocks") {
    return PictureProtocol::Blocks;
  }
  return std::nullopt;
}

PictureChoice withCell(PictureProtocol protocol, const PictureSettings& settings,
                       const QueryAnswers& answers) {
  const CellPixels cell = settings.windowCell.known() ? settings.windowCell : answers.cell;
  if (protocol == PictureProtocol::Blocks || !cell.known() || cell.width < kSmallestCell.width ||
      cell.height < kSmallestCell.height) {
    return {};
  }
  return {protocol, cell};
}

void writeAll(int output, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(output, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

// While the queries are answered: no echo of the answers, no line to wait
// for, and no Ctrl+C or hang-up that would end the process with the
// terminal so. Signals that came meanwhile arrive once it is given back.
class QuietTerminal {
 public:
  explicit QuietTerminal(int input) : input_(input) {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int number : {SIGINT, SIGQUIT, SIGTSTP, SIGHUP, SIGTERM}) {
      sigaddset(&ending, number);
    }
    ::sigprocmask(SIG_BLOCK, &ending, &previousMask_);
    // A pipe (in tests) has no settings to change.
    quietened_ = ::tcgetattr(input_, &saved_) == 0;
    if (quietened_) {
      termios quiet = saved_;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
      quiet.c_cc[VMIN] = 1;
      quiet.c_cc[VTIME] = 0;
      ::tcsetattr(input_, TCSANOW, &quiet);
    }
  }

  ~QuietTerminal() {
    if (quietened_) {
      ::tcsetattr(input_, TCSANOW, &saved_);
    }
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
  }

  QuietTerminal(const QuietTerminal&) = delete;
  QuietTerminal& operator=(const QuietTerminal&) = delete;

 private:
  int input_;
  termios saved_{};
  bool quietened_ = false;
  sigset_t previousMask_{};
};

// Reads until the device attributes have been answered or the time is up.
std::string readAnswers(int input) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  std::string bytes;
  while (!attributesAnswered(bytes)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      break;
    }
    pollfd readable{input, POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0 || (readable.revents & POLLIN) == 0) {
      break;
    }
    std::array<char, 512> chunk{};
    const ssize_t count = ::read(input, chunk.data(), chunk.size());
    if (count <= 0) {
      break;
    }
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace

QueryAnswers takeAnswers(std::string_view bytes, std::string& typed) {
  QueryAnswers answers;
  while (!bytes.empty()) {
    if (const std::size_t length = csiAnswerLength(bytes, true, 'c'); length > 0) {
      takeAttributes(bytes.substr(3, length - 4), answers);
      bytes.remove_prefix(length);
    } else if (const std::size_t cellLength = csiAnswerLength(bytes, false, 't'); cellLength > 0) {
      takeCellSize(bytes.substr(2, cellLength - 3), answers);
      bytes.remove_prefix(cellLength);
    } else if (const std::size_t graphicsLength = graphicsAnswerLength(bytes); graphicsLength > 0) {
      answers.kitty = answers.kitty ||
                      bytes.substr(0, graphicsLength).find(";OK\x1b") != std::string_view::npos;
      bytes.remove_prefix(graphicsLength);
    } else {
      typed += bytes.front();
      bytes.remove_prefix(1);
    }
  }
  return answers;
}

CellPixels windowCellSize(int output) {
  winsize size{};
  if (ioctl(output, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

std::optional<PictureProtocol> pictureProtocolKnownByName() {
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  if (info == nullptr) {
    return std::nullopt;
  }
  std::optional<PictureProtocol> known;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1) != 0) {
    known = PictureProtocol::Kitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE) != 0) {
    known = PictureProtocol::Iterm2;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS) != 0) {
    known = PictureProtocol::Sixel;
  }
  chafa_term_info_unref(info);
  return known;
}

bool attributesAnswered(std::string_view bytes) {
  for (std::size_t at = bytes.find("\x1b[?"); at != std::string_view::npos;
       at = bytes.find("\x1b[?", at + 1)) {
    if (csiAnswerLength(bytes.substr(at), true, 'c') > 0) {
      return true;
    }
  }
  return false;
}

bool queriesWanted(const PictureSettings& settings) {
  const std::optional<PictureProtocol> set = protocolNamed(settings.graphics);
  if (set == PictureProtocol::Blocks) {
    return false;
  }
  return !set || !settings.windowCell.known();
}

PictureChoice decidePicture(const PictureSettings& settings, const QueryAnswers& answers) {
  if (const std::optional<PictureProtocol> set = protocolNamed(settings.graphics)) {
    return withCell(*set, settings, answers);
  }
  // A multiplexer draws sixels itself where it can; other images would
  // have to be passed to the terminal outside, which it does not do.
  if (settings.multiplexer) {
    return withCell(answers.sixel ? PictureProtocol::Sixel : PictureProtocol::Blocks, settings,
                    answers);
  }
  if (answers.kitty) {
    return withCell(PictureProtocol::Kitty, settings, answers);
  }
  if (answers.sixel) {
    return withCell(PictureProtocol::Sixel, settings, answers);
  }
  if (settings.knownByName == PictureProtocol::Iterm2 ||
      (!answers.attributesArrived && settings.knownByName)) {
    return withCell(*settings.knownByName, settings, answers);
  }
  return {};
}

QueryAnswers askTerminal(const PictureSettings& settings, int input, int output,
                         std::string& typed) {
  if (!queriesWanted(settings)) {
    return {};
  }
  const QuietTerminal quiet(input);
  writeAll(output, kPictureQueries);
  return takeAnswers(readAnswers(input), typed);
}

}  // namespace twq
