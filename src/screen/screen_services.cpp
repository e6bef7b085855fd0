#include "screen/screen_services.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/drawing.h"
#include "screen/errors.h"
#include "screen/font.h"
#include "screen/keys.h"
#include "screen/numbers.h"

namespace twq {
namespace {

constexpr int kScrollBottomRow = 24;  // row 25 lies below the scrolling area
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 57;
constexpr int kCgaAspect256 = 107;
constexpr int kEgaAspect256 = 187;
constexpr float kFullTurn = 2.0F * std::numbers::pi_v<float>;

[[noreturn]] void illegalFunctionCall() {
  throw ServiceError{error_code::kIllegalFunctionCall};
}

DisplayMode modeOf(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::Monochrome: return DisplayMode::Text;
    case AdapterKind::Cga: return DisplayMode::Cga;
    case AdapterKind::EgaVga: return DisplayMode::EgaVga;
    case AdapterKind::NotChosen: break;
  }
  illegalFunctionCall();
}

Raster rasterFor(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Cga: return {640, 200, std::vector<std::uint8_t>(640 * 200, 0)};
    case DisplayMode::EgaVga: return {640, 350, std::vector<std::uint8_t>(640 * 350, 0)};
    case DisplayMode::Text: break;
  }
  return {};
}

bool isBlankOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string_view trimLeadingBlanks(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// A typed line read as one text value, or nothing when more than blanks
// follow the value (a second value after a comma, text after a closing quote).
std::optional<std::string> readTextValue(std::string_view line) {
  std::string_view rest = trimLeadingBlanks(line);
  if (!rest.empty() && rest.front() == '"') {
    const auto close = rest.find('"', 1);
    if (close == std::string_view::npos) {
      return std::string(rest.substr(1));
    }
    if (!isBlankOnly(rest.substr(close + 1))) {
      return std::nullopt;
    }
    return std::string(rest.substr(1, close - 1));
  }
  if (rest.find(',') != std::string_view::npos) {
    return std::nullopt;
  }
  const auto end = rest.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : rest.substr(0, end + 1));
}

}  // namespace

ScreenServices::ScreenServices(Device& device, FileSystem& files) : device_(device), file_(files) {
  model_.printed.fill(true);
}

// --- Display ---------------------------------------------------------------

void ScreenServices::setDisplayMode(AdapterKind kind) {
  const DisplayMode mode = modeOf(kind);
  if (!device_.canShow(mode)) {
    illegalFunctionCall();
  }
  if (mode == model_.mode) {
    return;
  }
  model_.mode = mode;
  model_.raster = rasterFor(mode);
  model_.egaBackground = 0;
  foreground_ = mode == DisplayMode::Text ? 7 : (mode == DisplayMode::Cga ? 1 : 15);
  background_ = 0;
  clearScreen();
}

void ScreenServices::clearScreen() {
  model_.cells.fill(currentCell(' '));
  model_.printed.fill(true);
  std::fill(model_.raster.pixels.begin(), model_.raster.pixels.end(), std::uint8_t{0});
  model_.cursorRow = 1;
  model_.cursorColumn = 1;
  pendingWrap_ = false;
  changed();
}

void ScreenServices::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    illegalFunctionCall();
  }
  model_.cursorRow = row;
  model_.cursorColumn = column;
  pendingWrap_ = false;
  changed();
}

void ScreenServices::locate(int row) {
  locate(row, model_.cursorColumn);
}

void ScreenServices::setColor(int foreground) {
  setColor(foreground, background_);
}

void ScreenServices::setColor(int foreground, int background) {
  switch (model_.mode) {
    case DisplayMode::Cga: illegalFunctionCall();
    case DisplayMode::Text:
      if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        illegalFunctionCall();
      }
      break;
    case DisplayMode::EgaVga:
      if (foreground < 0 || foreground > 15 || background < 0 || background > 63) {
        illegalFunctionCall();
      }
      // Colour 0 shows the background everywhere at once.
      model_.egaBackground = static_cast<std::uint8_t>(background);
      changed();
      break;
  }
  foreground_ = foreground;
  background_ = background;
}

Cell ScreenServices::currentCell(std::uint8_t code) const {
  if (model_.mode == DisplayMode::Text) {
    return {code, static_cast<std::uint8_t>(foreground_ & 15),
            static_cast<std::uint8_t>(background_ & 7), foreground_ >= 16};
  }
  return {code, static_cast<std::uint8_t>(foreground_), 0, false};
}

// --- Printing ----------------------------------------------------------------

void ScreenServices::paintCell(int row, int column, const Cell& cell) {
  const auto index = ScreenModel::cellIndex(row, column);
  model_.cells[index] = cell;
  model_.printed[index] = true;
  if (!model_.isGraphics()) {
    return;
  }
  const int height = model_.cellHeight();
  const auto glyph = glyphRows(static_cast<GlyphHeight>(height), cell.code);
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * height;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kCellWidth; ++x) {
      const bool set = (bits & (0x80U >> static_cast<unsigned>(x))) != 0;
      model_.raster.at(left + x, top + y) = set ? cell.foreground : std::uint8_t{0};
    }
  }
}

void ScreenServices::putCharacter(std::uint8_t code) {
  if (pendingWrap_) {
    lineEnd();
  }
  paintCell(model_.cursorRow, model_.cursorColumn, currentCell(code));
  if (model_.cursorColumn == kColumns) {
    // The cursor waits behind column 80: a line end that follows leaves no
    // empty row, a further character goes to the next row.
    pendingWrap_ = true;
  } else {
    ++model_.cursorColumn;
  }
  changed();
}

void ScreenServices::scrollUp() {
  const auto rowCells = static_cast<std::ptrdiff_t>(kColumns);
  const auto scrolled = rowCells * (kScrollBottomRow - 1);
  std::copy_n(model_.cells.begin() + rowCells, scrolled, model_.cells.begin());
  std::copy_n(model_.printed.begin() + rowCells, scrolled, model_.printed.begin());
  const auto lastRow = model_.cells.begin() + scrolled;
  std::fill_n(lastRow, rowCells, currentCell(' '));
  std::fill_n(model_.printed.begin() + scrolled, rowCells, true);
  if (model_.isGraphics()) {
    const auto rowPixels = static_cast<std::ptrdiff_t>(model_.raster.width * model_.cellHeight());
    auto pixels = model_.raster.pixels.begin();
    std::copy_n(pixels + rowPixels, rowPixels * (kScrollBottomRow - 1), pixels);
    std::fill_n(pixels + rowPixels * (kScrollBottomRow - 1), rowPixels, std::uint8_t{0});
  }
  changed();
}

void ScreenServices::lineEnd() {
  pendingWrap_ = false;
  model_.cursorColumn = 1;
  if (model_.cursorRow >= kScrollBottomRow) {
    scrollUp();
    model_.cursorRow = kScrollBottomRow;
  } else {
    ++model_.cursorRow;
  }
  changed();
}

int ScreenServices::columnsLeft() const {
  return pendingWrap_ ? 0 : kColumns - model_.cursorColumn + 1;
}

bool ScreenServices::atLineStart() const {
  return !pendingWrap_ && model_.cursorColumn == 1;
}

void ScreenServices::writeCharacters(std::string_view text) {
  for (const char c : text) {
    putCharacter(static_cast<std::uint8_t>(c));
  }
}

void ScreenServices::printItem(std::string_view text, PrintEnding ending) {
  if (static_cast<int>(text.size()) > columnsLeft() && !atLineStart()) {
    lineEnd();
  }
  writeCharacters(text);
  applyEnding(ending);
}

void ScreenServices::applyEnding(PrintEnding ending) {
  switch (ending) {
    case PrintEnding::EndLine: lineEnd(); return;
    case PrintEnding::Stay: return;
    case PrintEnding::NextZone: break;
  }
  const int column = pendingWrap_ ? kColumns + 1 : model_.cursorColumn;
  if (column < kLastZoneStart) {
    const int nextZone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    const int blanks = nextZone - column;
    if (columnsLeft() >= blanks + kZoneWidth) {
      spaces(blanks);
      return;
    }
  }
  if (!atLineStart()) {
    lineEnd();
  }
}

void ScreenServices::printText(std::string_view text, PrintEnding ending) {
  printItem(text, ending);
}

void ScreenServices::printNumber(float value, PrintEnding ending) {
  printItem(formatNumber(value) + ' ', ending);
}

void ScreenServices::tabTo(int column) {
  if (column < 1 || column > kColumns) {
    illegalFunctionCall();
  }
  const int current = pendingWrap_ ? kColumns + 1 : model_.cursorColumn;
  if (current == column) {
    return;
  }
  if (current > column) {
    lineEnd();
  }
  spaces(column - model_.cursorColumn);
}

void ScreenServices::spaces(int count) {
  for (int i = 0; i < count; ++i) {
    putCharacter(' ');
  }
}

// --- Keyboard ------------------------------------------------------------------

void ScreenServices::pumpEvent(Milliseconds deadline, WaitReason reason) {
  device_.present(model_);
  DeviceEvent event = device_.waitForEvent(deadline, reason);
  switch (event.kind) {
    case DeviceEvent::Kind::Key: keys_.push_back(std::move(event.key)); break;
    case DeviceEvent::Kind::Quit: throw ProgramEnd{0};
    case DeviceEvent::Kind::Timeout: break;
  }
}

KeyText ScreenServices::readKey() {
  if (keys_.empty()) {
    // Nothing is waiting: let the device sleep until the next event, at
    // most about one frame, so that a key wait costs next to no CPU.
    pumpEvent(device_.now() + kKeyPollInterval, WaitReason::KeyPoll);
  }
  if (keys_.empty()) {
    return {};
  }
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

KeyText ScreenServices::waitForKey() {
  for (;;) {
    KeyText key = readKey();
    if (!key.empty()) {
      return key;
    }
  }
}

void ScreenServices::waitForEnter() {
  while (waitForKey() != keys::characterKey(keys::kEnter)) {
  }
}

InputValue ScreenServices::promptInput(std::string_view prompt, InputKind kind) {
  for (;;) {
    // The prompt is no item of its own: it wraps rather than moving down.
    writeCharacters(prompt);
    writeCharacters("? ");
    const std::string line = typeLine();
    bool tooLarge = false;
    if (kind == InputKind::Number) {
      const NumberScan scan = scanNumber(line);
      if (isBlankOnly(std::string_view(line).substr(scan.length))) {
        if (!scan.overflow) {
          return static_cast<float>(scan.value);
        }
        tooLarge = true;
      }
    } else if (auto text = readTextValue(line)) {
      return std::move(*text);
    }
    lineEnd();
    if (tooLarge) {
      printText("Overflow", PrintEnding::EndLine);
    }
    printText("Redo from start", PrintEnding::EndLine);
  }
}

std::string ScreenServices::lineInput(std::string_view prompt) {
  writeCharacters(prompt);
  return typeLine();
}

// --- Graphics --------------------------------------------------------------------

void ScreenServices::requireGraphics() const {
  if (!model_.isGraphics()) {
    illegalFunctionCall();
  }
}

std::uint8_t ScreenServices::drawingColour(int colour) const {
  const int highest = model_.mode == DisplayMode::Cga ? 1 : 15;
  if (colour < 0 || colour > highest) {
    illegalFunctionCall();
  }
  return static_cast<std::uint8_t>(colour);
}

void ScreenServices::drawLine(int x1, int y1, int x2, int y2) {
  requireGraphics();
  Canvas canvas(model_);
  twq::drawLine(canvas, x1, y1, x2, y2, drawingColour(foreground_));
  changed();
}

void ScreenServices::drawBox(int x1, int y1, int x2, int y2) {
  requireGraphics();
  Canvas canvas(model_);
  twq::drawBox(canvas, x1, y1, x2, y2, drawingColour(foreground_));
  changed();
}

void ScreenServices::floodFill(int x, int y, int fillColour, int borderColour) {
  requireGraphics();
  Canvas canvas(model_);
  twq::floodFill(canvas, x, y, drawingColour(fillColour), drawingColour(borderColour));
  changed();
}

void ScreenServices::drawArc(int cx, int cy, int radius) {
  requireGraphics();
  drawArc(
      cx, cy, radius, std::nullopt, 0.0F, kFullTurn,
      static_cast<float>(model_.mode == DisplayMode::Cga ? kCgaAspect256 : kEgaAspect256) / 256.0F);
}

void ScreenServices::drawArc(int cx, int cy, int radius, std::optional<int> colour,
                             float startAngle, float endAngle, float aspect) {
  requireGraphics();
  const auto validAngle = [](float angle) { return angle >= 0.0F && angle <= kFullTurn; };
  if (radius < 0 || !validAngle(startAngle) || !validAngle(endAngle) || !(aspect >= 0.0F)) {
    illegalFunctionCall();
  }
  const auto aspect256 = static_cast<int>(std::lround(aspect * 256.0F));
  Canvas canvas(model_);
  twq::drawArc(canvas, cx, cy, radius, drawingColour(colour.value_or(foreground_)), startAngle,
               endAngle, aspect256);
  changed();
}

// --- Time and random numbers -----------------------------------------------------

void ScreenServices::seedFromClock() {
  random_.seed(static_cast<std::mt19937::result_type>(device_.hundredthsSinceMidnight()));
}

float ScreenServices::randomUnit() {
  // 24 random bits scaled by 2^-24: every value is exact in single
  // precision and the largest is 1 - 2^-24, never 1.
  constexpr float kScale = 1.0F / 16777216.0F;
  return static_cast<float>(random_() >> 8U) * kScale;
}

void ScreenServices::pause(int count) {
  const Milliseconds deadline = device_.now() + kPauseCount * std::max(count, 0);
  while (device_.now() < deadline) {
    pumpEvent(deadline, WaitReason::Pause);
  }
}

// --- Files and the end -----------------------------------------------------------

void ScreenServices::closeFilesQuietly() {
  try {
    file_.close();
  } catch (const ServiceError&) {
    // The run is ending; a failed close changes nothing the learner can act on.
  }
}

void ScreenServices::presentNow() {
  device_.present(model_);
}

}  // namespace twq
