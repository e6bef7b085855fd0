#include "devices/terminal/terminal_device.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "devices/real_clock.h"
#include "devices/terminal/frame_renderer.h"
#include "devices/terminal/frame_writer.h"
#include "devices/terminal/key_decoder.h"
#include "devices/terminal/late_answers.h"
#include "devices/terminal/picture_detection.h"
#include "devices/terminal/pixel_screen.h"
#include "devices/terminal/signal_watch.h"
#include "devices/terminal/size_guard.h"
#include "devices/terminal/terminal_colours.h"
#include "devices/terminal/tty_session.h"

namespace twq {
namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
constexpr std::size_t kReadSize = 4096;

class TerminalDevice final : public Device {
 public:
  explicit TerminalDevice(ColourDepth depth)
      : depth_(depth), writer_(depth), session_(kInput, kOutput) {
    choosePictureProtocol();
    checkSize();
  }

  ~TerminalDevice() override {
    // A text display keeps its last screen when the program ends; leaving
    // a graphics mode blanks it.
    std::string afterwards;
    if (textMode_ && presented_) {
      afterwards = frameAsLines(renderer_.frame(), depth_);
    }
    session_.giveBack(afterwards);
  }

  [[nodiscard]] bool canShow(DisplayMode /*mode*/) const override { return true; }

  void present(const ScreenModel& model) override {
    if (signals_.takeResize()) {
      checkSize();
    }
    if (presented_ && model.revision == presentedRevision_) {
      return;
    }
    const bool pixels = pixels_ && PixelScreen::shows(model);
    if (pixels != pixelsShown_) {
      switchPictures(pixels);
    }
    if (pixels) {
      pixels_->take(model);
    } else {
      renderer_.render(model);
    }
    presented_ = true;
    presentedRevision_ = model.revision;
    textMode_ = !model.isGraphics();
    cursor_ = {model.cursorVisible, model.cursorRow, model.cursorColumn};
    show();
  }

  DeviceEvent waitForEvent(Milliseconds deadline, WaitReason /*reason*/) override {
    for (bool first = true;; first = false) {
      if (pixelsShown_) {
        show();  // the cursor's blink
      }
      if (decoder_.awaitingMore() && now() >= lastInputAt_ + kEscapeTimeout) {
        decoder_.timeOut(decoded_);
        takeDecoded();
      }
      if (signals_.endRequested()) {
        return {DeviceEvent::Kind::Quit, {}};
      }
      if (!keys_.empty()) {
        DeviceEvent event{DeviceEvent::Kind::Key, std::move(keys_.front())};
        keys_.pop_front();
        return event;
      }
      if (inputClosed_) {
        return {DeviceEvent::Kind::Quit, {}};
      }
      const Milliseconds current = now();
      // Even a deadline already past gets one look at the input.
      if (!first && current >= deadline) {
        return {DeviceEvent::Kind::Timeout, {}};
      }
      Milliseconds wait = std::max(deadline - current, Milliseconds{0});
      if (decoder_.awaitingMore()) {
        wait = std::min(wait, std::max(lastInputAt_ + kEscapeTimeout - current, Milliseconds{0}));
      }
      if (const auto change = pixelsShown_ ? pixels_->nextChange(current) : std::nullopt) {
        wait = std::min(wait, std::max(*change - current, Milliseconds{0}));
      }
      waitForInput(wait);
    }
  }

  [[nodiscard]] Milliseconds now() const override { return clock_.sinceStart(); }

  [[nodiscard]] long hundredthsSinceMidnight() const override {
    return RealClock::hundredthsSinceMidnight();
  }

  void beep() override { session_.write("\a"); }

 private:
  void show() {
    if (presented_ && fits_) {
      session_.write(pixelsShown_ ? pixels_->update(now())
                                  : writer_.update(renderer_.frame(), cursor_));
    }
  }

  // Asks the terminal how it shows pixels, if at all, while nothing else
  // reads its input: keys typed meanwhile go on to the decoder, the
  // answers do not.
  void choosePictureProtocol() {
    std::string typed;
    const PictureChoice choice = detectPicture(kInput, kOutput, typed);
    if (!typed.empty()) {
      lastInputAt_ = now();
      decoder_.feed(typed, decoded_);
      takeDecoded();
    }
    if (choice.protocol != PictureProtocol::Blocks) {
      pixels_.emplace(choice);
      session_.setFarewell(pixels_->writer().farewell());
    }
  }

  // The graphics modes go to pixels and the text mode back to characters;
  // each starts on a cleared screen.
  void switchPictures(bool toPixels) {
    if (!toPixels && fits_) {
      session_.write(pixels_->writer().erase());
    }
    pixels_->writer().invalidate();
    writer_.invalidate();
    pixelsShown_ = toPixels;
  }

  // After every change of size the screen is drawn whole again, or, while
  // the terminal is too small, the request to enlarge it.
  void checkSize() {
    const TerminalSize size = terminalSize(kOutput);
    fits_ = holdsScreen(size);
    writer_.invalidate();
    if (pixels_) {
      if (!fits_ && pixelsShown_) {
        session_.write(pixels_->writer().erase());
      }
      pixels_->writer().resizeCells(windowCellSize(kOutput));
      pixels_->writer().invalidate();
    }
    if (!fits_) {
      session_.write(enlargeRequest(size));
    } else if (presented_) {
      show();
    } else {
      session_.write("\x1b[0m\x1b[2J");
    }
  }

  void waitForInput(Milliseconds wait) {
    std::array<pollfd, 2> watched{{{kInput, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}}};
    // Capped to what poll can count; the loop waits again.
    const auto timeout = static_cast<int>(std::min<Milliseconds::rep>(wait.count(), 60'000));
    if (::poll(watched.data(), watched.size(), timeout) <= 0) {
      return;  // the time is up, or a signal came and the loop looks again
    }
    if ((watched[1].revents & POLLIN) != 0) {
      signals_.drain();
      if (signals_.takeResize()) {
        checkSize();
      }
    }
    if ((watched[0].revents & POLLIN) != 0) {
      readInput();
    } else if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      inputClosed_ = true;
    }
  }

  void readInput() {
    std::array<char, kReadSize> bytes{};
    const ssize_t count = ::read(kInput, bytes.data(), bytes.size());
    if (count > 0) {
      lastInputAt_ = now();
      decoder_.feed(
          lateAnswers_.keysOf(std::string_view(bytes.data(), static_cast<std::size_t>(count))),
          decoded_);
      takeDecoded();
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputClosed_ = true;  // the terminal has gone
    }
  }

  void takeDecoded() {
    keys_.insert(keys_.end(), std::make_move_iterator(decoded_.begin()),
                 std::make_move_iterator(decoded_.end()));
    decoded_.clear();
  }

  RealClock clock_;
  ColourDepth depth_;
  FrameRenderer renderer_;
  FrameWriter writer_;
  KeyDecoder decoder_;
  SignalWatch signals_;
  // Last, so that nothing can fail after the terminal is taken over.
  TerminalSession session_;
  std::deque<KeyText> keys_;
  std::vector<KeyText> decoded_;
  Milliseconds lastInputAt_{0};
  bool inputClosed_ = false;
  bool presented_ = false;
  std::uint64_t presentedRevision_ = 0;
  bool textMode_ = true;
  bool fits_ = true;
  CursorShape cursor_;
  LateAnswerFilter lateAnswers_;
  std::optional<PixelScreen> pixels_;  // when the terminal shows pixels
  bool pixelsShown_ = false;
};

}  // namespace

std::unique_ptr<Device> openTerminalDevice(std::string& whyNot) {
  if (::isatty(kInput) == 0) {
    whyNot = "standard input is not a terminal";
    return nullptr;
  }
  if (::isatty(kOutput) == 0) {
    whyNot = "standard output is not a terminal";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::string_view(term) == "dumb") {
    whyNot = "the terminal (TERM=dumb) cannot place the cursor";
    return nullptr;
  }
  try {
    return std::make_unique<TerminalDevice>(colourDepthFrom(std::getenv("COLORTERM")));
  } catch (const std::exception& failure) {
    whyNot = failure.what();
    return nullptr;
  }
}

}  // namespace twq
