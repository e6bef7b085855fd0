#include "devices/headless/headless_device.h"

#include <fstream>

#include "screen/code_page_437.h"
#include "screen/palette.h"

namespace twq {
std::vector<std::string> screenRows(const ScreenModel& model) {
  std::vector<std::string> rows;
  rows.reserve(kRows);
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
      appendUtf8(text, unicodeOf(model.cell(row, column).code));
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

HeadlessDevice::HeadlessDevice() {
  screen_.printed.fill(true);
}

void HeadlessDevice::add(DeviceEvent event, bool ahead) {
  script_.push_back({std::move(event), ahead});
}

void HeadlessDevice::type(std::string_view characters) {
  for (const char c : characters) {
    press(KeyText(1, c));
  }
}

void HeadlessDevice::typeAhead(std::string_view characters) {
  for (const char c : characters) {
    add({DeviceEvent::Kind::Key, KeyText(1, c)}, true);
  }
}

void HeadlessDevice::press(const KeyText& key) {
  add({DeviceEvent::Kind::Key, key}, false);
}

void HeadlessDevice::requestQuit() {
  add({DeviceEvent::Kind::Quit, {}}, false);
}

bool HeadlessDevice::canShow(DisplayMode mode) const {
  return showable_.contains(mode);
}

bool HeadlessDevice::keepsLastScreen(DisplayMode mode) const {
  return keptAfterEnd_.contains(mode);
}

void HeadlessDevice::present(const ScreenModel& model) {
  if (model.revision != screen_.revision || model.mode != screen_.mode) {
    screen_ = model;
  }
}

DeviceEvent HeadlessDevice::waitForEvent(Milliseconds deadline, WaitReason reason) {
  // A deadline already reached only collects the keys pressed so far: no
  // pause of its own.
  const bool newPause =
      reason == WaitReason::Pause && deadline > clock_ && deadline != lastPauseDeadline_;
  const bool newKeyWait = reason == WaitReason::KeyPoll &&
                          (waits_.empty() || waits_.back().screen.revision != screen_.revision);
  if (newPause || newKeyWait) {
    waits_.push_back({reason, newPause ? deadline - clock_ : Milliseconds{0}, screen_});
  }
  if (newPause) {
    pauses_.push_back(waits_.back());
    lastPauseDeadline_ = deadline;
  }
  if (!script_.empty() && (script_.front().ahead || reason == WaitReason::KeyPoll)) {
    DeviceEvent event = std::move(script_.front().event);
    script_.pop_front();
    return event;
  }
  // The program would sleep for a key that never comes: the test has
  // driven it as far as it wanted.
  if (deadline == kNoDeadline) {
    throw ScriptExhausted{};
  }
  clock_ = std::max(clock_, deadline);
  return {};
}

std::vector<std::string> HeadlessDevice::WaitRecord::rows() const {
  return screenRows(screen);
}

std::string HeadlessDevice::row(int row) const {
  return screenRows(screen_)[static_cast<std::size_t>(row - 1)];
}

std::vector<std::string> HeadlessDevice::rows() const {
  return screenRows(screen_);
}

void HeadlessDevice::writePpm(const std::string& path) const {
  const Raster& raster = screen_.raster;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << raster.width << ' ' << raster.height << "\n255\n";
  for (const std::uint8_t index : raster.pixels) {
    const Rgb colour = pixelColour(screen_, index);
    out.put(static_cast<char>(colour.red));
    out.put(static_cast<char>(colour.green));
    out.put(static_cast<char>(colour.blue));
  }
}

}  // namespace twq
