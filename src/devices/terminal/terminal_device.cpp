// SPDX-License-Identifier: MIT
#include "devices/terminal/terminal_device.h"

#include <poll.h>
#include <termios.h>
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

#include "devices/contract_device.h"
#include "devices/real_clock.h"
#include "devices/terminal/answer_wait.h"
#include "devices/terminal/input/input_decoder.h"
#include "devices/terminal/pictures/pixel_screen.h"
#include "devices/terminal/setup/picture_detection.h"
#include "devices/terminal/setup/terminal_capabilities.h"
#include "devices/terminal/setup/terminfo.h"
#include "devices/terminal/text/black_ground.h"
#include "devices/terminal/text/cursor_colour.h"
#include "devices/terminal/text/frame_renderer.h"
#include "devices/terminal/text/frame_writer.h"
#include "devices/terminal/tty/signal_watch.h"
#include "devices/terminal/tty/size_guard.h"
#include "devices/terminal/tty/terminal_session.h"

namespace twq {
namespace {

constexpr std::size_t kReadSize = 4096;

// The cursor in the colour of the text typed at its cell, as the window
// draws it.
CursorShape cursorOf(const ScreenModel& model) {
  const Cell& cell = model.cell(std::clamp(model.cursorRow, 1, kRows),
                                std::clamp(model.cursorColumn, 1, kColumns));
  return {
      model.cursorVisible, model.cursorRow, model.cursorColumn,
      model.isGraphics() ? pixelColour(model, cell.foreground) : paletteColour(cell.foreground)};
}

class TerminalDevice final : public ContractDevice {
 public:
  // The signals are watched before the terminal is taken, and the terminal
  // is asked only once it shows the alternate screen, where whatever a
  // terminal prints of a query it does not know is cleared with the rest.
  // Nothing waits for the answers here: a terminal that gives none (a
  // serial line) would hold back every first screen, also those that need
  // no pictures.
  TerminalDevice(const TerminalEnvironment& environment, int input, int output)
      : input_(input),
        output_(output),
        environment_(environment),
        capabilities_(chooseCapabilities(environment, readTerminfo)),
        renderer_(capabilities_.characters),
        writer_(capabilities_),
        decoder_(capabilities_),
        session_(input_, output_, capabilities_.keypadOn, capabilities_.keypadOff),
        asksCursorColour_(capabilities_.cursorColour) {
    // A colour that could not be given back is not set before it is known.
    capabilities_.cursorColour = capabilities_.resetsCursorColour;
    const std::string queries = queriesAtStart(pictureSettingsOf(environment), asksCursorColour_);
    if (queries.empty()) {
      choosePictures();
    } else {
      session_.write(queries);
      askedAt_ = now();
    }
    sayFarewell();
    checkSize();
  }

  // The answers a slow terminal still owes are awaited, and whatever is
  // left of them dropped, so that they land neither in the shell's next
  // line nor, echoed, on its screen.
  ~TerminalDevice() override {
    if (answersOwed()) {
      awaitAnswers(input_, decoder_, decoded_, lateAnswerWait(now() - *askedAt_));
      sayFarewell();
    }
    // A text display keeps its last screen when the program ends; leaving
    // a graphics mode blanks it.
    std::string afterwards;
    if (textMode_ && presented_) {
      afterwards = frameAsLines(renderer_.frame(), capabilities_);
    }
    session_.giveBack(afterwards);
    if (answersOwed()) {
      ::tcflush(input_, TCIFLUSH);
    }
  }

  void present(const ScreenModel& model) override {
    if (signals_.takeRedraw()) {
      checkSize();
    }
    if (presented_ && model.revision == presentedRevision_) {
      return;
    }
    model_ = model;
    presented_ = true;
    presentedRevision_ = model.revision;
    takeModel();
    show();
  }

  [[nodiscard]] Milliseconds now() const override { return clock_.sinceStart(); }

  [[nodiscard]] long hundredthsSinceMidnight() const override {
    return RealClock::hundredthsSinceMidnight();
  }

  [[nodiscard]] bool keepsLastScreen(DisplayMode mode) const override {
    return mode == DisplayMode::Text;
  }

 private:
  void catchUp(Milliseconds time) override {
    if (pixelsShown_) {
      show();  // the cursor's blink
    }
    if (const std::optional<Milliseconds> until = escapeDeadline(); until && time >= *until) {
      decoder_.timeOut(decoded_);
      takeDecoded();
    }
  }

  [[nodiscard]] std::optional<Milliseconds> nextWork(Milliseconds time) const override {
    std::optional<Milliseconds> wake = escapeDeadline();
    if (const auto change = pixelsShown_ ? pixels_->nextChange(time) : std::nullopt) {
      wake = std::min(wake.value_or(*change), *change);
    }
    return wake;
  }

  std::optional<DeviceEvent> takeEvent() override {
    if (signals_.endRequested()) {
      return DeviceEvent{DeviceEvent::Kind::Quit, {}};
    }
    // While the terminal is too small to show the screen, keys wait
    // until the learner can see what they act on.
    if (!keys_.empty() && fits_) {
      DeviceEvent event{DeviceEvent::Kind::Key, std::move(keys_.front())};
      keys_.pop_front();
      return event;
    }
    if (inputClosed_) {
      return DeviceEvent{DeviceEvent::Kind::Quit, {}};
    }
    return std::nullopt;
  }

  void awaitInput(const InputSleep& sleep) override { waitForInput(sleep.milliseconds()); }

  // The terminal's bell, whose length is the terminal's, counts as lasting
  // kBeepLength.
  void sound() override { session_.write("\a"); }

  [[nodiscard]] bool answersOwed() const {
    return askedAt_ && !decoder_.answers().attributesArrived;
  }

  // The first screen that could be pixels waits for the answers that say
  // whether it is, as long as they can still be waited for. Keys typed
  // meanwhile are kept, in order; answers too late for the choice are read
  // later as no keys.
  void awaitPictureAnswers() {
    const Milliseconds left = *askedAt_ + kAnswerWait - now();
    awaitAnswers(input_, decoder_, decoded_, std::max(left, Milliseconds{0}));
    tookInput(false);
    takeDecoded();
    if (decoder_.takeSuspendRequest()) {
      SignalWatch::suspend();
    }
    takeAnswers();
    if (!picturesChosen_) {
      choosePictures();
    }
  }

  // What the answers that came say, whenever they come: the choice of
  // pictures once all are in, and the cursor's colour to give back.
  void takeAnswers() {
    if (!picturesChosen_ && decoder_.answers().attributesArrived) {
      choosePictures();
    }
    if (decoder_.answers().cursorColour != farewellCursorColour_) {
      sayFarewell();
    }
  }

  // Once, from the answers that came (none, after the wait).
  void choosePictures() {
    picturesChosen_ = true;
    capabilities_.picture = choosePicture(environment_, decoder_.answers());
    if (capabilities_.picture.protocol == PictureProtocol::Blocks) {
      return;
    }
    pixels_.emplace(capabilities_.picture,
                    [this](TerminalSize size) { return blackTerminal(size); });
    pixels_->writer().resizeCells(windowCellSize(output_));
    pixels_->writer().placeIn(terminalSize(output_));
    sayFarewell();
  }

  // What undoes the device's own settings on every way out: the pictures'
  // modes, and the cursor's colour as it was.
  void sayFarewell() {
    std::string farewell = pixels_ ? std::string(pixels_->writer().farewell()) : "";
    farewellCursorColour_ = decoder_.answers().cursorColour;
    if (asksCursorColour_ && !farewellCursorColour_.empty()) {
      capabilities_.cursorColour = true;
    }
    if (capabilities_.cursorColour) {
      farewell += cursorColourBack(farewellCursorColour_);
    }
    session_.setFarewell(farewell);
  }

  // When the wait for the rest of an escape sequence ends, if one is
  // waited for.
  [[nodiscard]] std::optional<Milliseconds> escapeDeadline() const {
    switch (decoder_.awaiting()) {
      case InputDecoder::Awaiting::Escape: return lastInputAt_ + capabilities_.escapeWait;
      case InputDecoder::Awaiting::Sequence: return lastInputAt_ + capabilities_.sequenceWait;
      // A terminal sends its answers in one go; a string that goes on for
      // longer began with keys (Alt+Shift+P is ESC P), and keys typed after
      // them must not be swallowed for as long as they come.
      case InputDecoder::Awaiting::String: return stringSince_ + capabilities_.sequenceWait;
      case InputDecoder::Awaiting::Nothing: break;
    }
    return std::nullopt;
  }

  void show() {
    if (presented_ && fits_) {
      session_.write(pixelsShown_ ? pixels_->update(now())
                                  : writer_.update(renderer_.frame(), cursor_));
    }
  }

  // Every cell of the terminal black.
  [[nodiscard]] std::string blackTerminal(TerminalSize size) const {
    std::string out;
    std::optional<Attributes> attributes;
    appendBlackTerminal(out, {capabilities_.colours, capabilities_.clearsInBackground}, size, false,
                        attributes);
    return out;
  }

  // Whether the graphics modes go to pixels at the terminal's size and
  // cells: an image larger than the terminal's limit (where it tells one)
  // would not show at all, so such a picture is block art.
  [[nodiscard]] bool picturesFit() const {
    const PictureLimit& limit = capabilities_.picture.limit;
    return pixels_ &&
           pixels_->writer().fitsWithin(
               limit.known() ? std::optional{ImageSize{limit.width, limit.height}} : std::nullopt);
  }

  // The model presented last, in pixels or in characters.
  void takeModel() {
    if (!picturesChosen_ && PixelScreen::shows(model_)) {
      awaitPictureAnswers();
    }
    const bool pixels = PixelScreen::shows(model_) && picturesFit();
    if (pixels != pixelsShown_) {
      switchPictures(pixels);
    }
    if (pixels) {
      pixels_->take(model_);
    } else {
      renderer_.render(model_);
    }
    textMode_ = !model_.isGraphics();
    cursor_ = cursorOf(model_);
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

  // After every change of size, and after a continue, the whole terminal,
  // margins included, is drawn again, the screen in its middle in pixels
  // where they fit the terminal's size and cells, or, while the terminal is
  // too small, the request to enlarge it.
  void checkSize() {
    const TerminalSize size = terminalSize(output_);
    fits_ = holdsScreen(size);
    writer_.placeIn(size);
    if (pixels_) {
      if (!fits_ && pixelsShown_) {
        session_.write(pixels_->writer().erase());
      }
      pixels_->writer().resizeCells(windowCellSize(output_));
      pixels_->writer().placeIn(size);
    }
    if (!fits_) {
      session_.write(enlargeRequest(size));
    } else if (presented_) {
      takeModel();
      show();
    } else {
      session_.write(blackTerminal(size));
    }
  }

  // Sleeps until input, a signal or the time is up: nothing else wakes
  // the process.
  void waitForInput(int timeout) {
    std::array<pollfd, 2> watched{{{input_, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}}};
    signals_.beginWait();
    const int ready = ::poll(watched.data(), watched.size(), timeout);
    signals_.endWait();
    if (ready <= 0) {
      return;  // the time is up, or a signal came and the loop looks again
    }
    if ((watched[1].revents & POLLIN) != 0) {
      signals_.drain();
      if (signals_.takeRedraw()) {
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
    const ssize_t count = ::read(input_, bytes.data(), bytes.size());
    if (count > 0) {
      const bool inString = decoder_.awaiting() == InputDecoder::Awaiting::String;
      decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), decoded_);
      tookInput(inString);
      takeDecoded();
      takeAnswers();
      if (decoder_.takeSuspendRequest()) {
        SignalWatch::suspend();
      }
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputClosed_ = true;  // the terminal has gone
    }
  }

  // After bytes were decoded: when they came, and when a string began.
  void tookInput(bool wasInString) {
    lastInputAt_ = now();
    if (!wasInString && decoder_.awaiting() == InputDecoder::Awaiting::String) {
      stringSince_ = lastInputAt_;
    }
  }

  void takeDecoded() {
    keys_.insert(keys_.end(), std::make_move_iterator(decoded_.begin()),
                 std::make_move_iterator(decoded_.end()));
    decoded_.clear();
  }

  const int input_;
  const int output_;
  RealClock clock_;
  TerminalEnvironment environment_;
  TerminalCapabilities capabilities_;
  FrameRenderer renderer_;
  FrameWriter writer_;
  InputDecoder decoder_;
  // Before the session: a request to end that comes while the terminal is
  // taken over ends the tutor with the terminal given back.
  SignalWatch signals_;
  // Last, so that nothing can fail after the terminal is taken over.
  TerminalSession session_;
  bool asksCursorColour_;                // the terminal takes OSC 12
  std::optional<Milliseconds> askedAt_;  // when the queries went out, if any did
  bool picturesChosen_ = false;
  std::string farewellCursorColour_;  // the colour the farewell gives back
  std::deque<KeyText> keys_;
  std::vector<KeyText> decoded_;
  Milliseconds lastInputAt_{0};
  Milliseconds stringSince_{0};
  bool inputClosed_ = false;
  bool presented_ = false;
  std::uint64_t presentedRevision_ = 0;
  ScreenModel model_;  // the model presented last
  bool textMode_ = true;
  bool fits_ = true;
  CursorShape cursor_;
  std::optional<PixelScreen> pixels_;  // when the terminal shows pixels
  bool pixelsShown_ = false;
};

}  // namespace

std::string terminalSettingProblem() {
  const char* graphics = std::getenv("TWQ_GRAPHICS");
  if (graphics == nullptr || *graphics == '\0' || protocolNamed(graphics)) {
    return {};
  }
  return std::string("TWQ_GRAPHICS is '") + graphics +
         "', which is none of kitty, sixel, iterm2 and blocks (unset, the terminal is asked)";
}

std::unique_ptr<Device> openTerminalDevice(std::string& whyNot, int input, int output) {
  if (whyNot = terminalSettingProblem(); !whyNot.empty()) {
    return nullptr;
  }
  if (::isatty(input) == 0) {
    whyNot = "standard input is not a terminal";
    return nullptr;
  }
  if (::isatty(output) == 0) {
    whyNot = "standard output is not a terminal";
    return nullptr;
  }
  termios settings{};
  if (::tcgetattr(input, &settings) != 0) {
    whyNot = "cannot read the terminal's settings";
    return nullptr;
  }
  const cc_t suspend = settings.c_cc[VSUSP];
  const TerminalEnvironment environment = currentEnvironment(
      suspend == _POSIX_VDISABLE ? std::nullopt : std::optional(static_cast<char>(suspend)),
      windowCellSize(output));
  if (environment.term && *environment.term == "dumb") {
    whyNot = "the terminal (TERM=dumb) cannot place the cursor";
    return nullptr;
  }
  try {
    return std::make_unique<TerminalDevice>(environment, input, output);
  } catch (const std::exception& failure) {
    whyNot = failure.what();
    return nullptr;
  }
}

}  // namespace twq
