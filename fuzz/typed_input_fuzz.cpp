// SPDX-License-Identifier: MIT
// Arbitrary key sequences typed into promptInput and lineInput, from any
// cursor position, in every display mode, through the headless device.
//
// The input is a few set-up bytes (mode, colour, start cell, a text printed
// before, which calls to make, how long their prompts are) followed by the
// keys. Besides the sanitizers it checks:
// - every call returns the line a plain model of the editing keys gives, and
//   promptInput accepts exactly the lines the reading rules accept;
// - the cursor stays on the screen and is hidden again after each call;
// - in the graphics modes every cell that printing owns shows exactly its
//   glyph in its colour on colour 0;
// - while no line got shorter during its editing and none was empty, the
//   screen is the one the same texts printed with the print rules give.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/errors.h"
#include "devices/headless/headless_device.h"
#include "fuzz_input.h"
#include "screen/font.h"
#include "screen/keys.h"
#include "screen/numbers.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

// Reports a wrong result as a crash, so that libFuzzer keeps the input.
using fuzz::require;
using fuzz::takeByte;

struct ScriptedKey {
  bool quit = false;  // the window is closed instead of a key
  KeyText key;
};

// One byte per key, with a few bytes standing for the keys without a
// character, runs of one character and other oddities.
std::vector<ScriptedKey> decodeKeys(FuzzedDataProvider& bytes) {
  static const keys::ScanCode kExtended[] = {keys::Left,   keys::Right,  keys::Home, keys::End,
                                             keys::Insert, keys::Delete, keys::F1,   keys::Up};
  std::vector<ScriptedKey> script;
  while (bytes.remaining_bytes() > 0) {
    const std::uint8_t token = takeByte(bytes);
    switch (token) {
      case 0: script.push_back({false, keys::characterKey(keys::kEnter)}); break;
      case 1:
        // Rarer than one byte, so that most inputs type whole lines.
        if (takeByte(bytes) == 0xC3) script.push_back({false, keys::characterKey(keys::kBreak)});
        break;
      case 2: script.push_back({false, keys::characterKey(keys::kEscape)}); break;
      case 3: script.push_back({false, keys::characterKey(keys::kBackspace)}); break;
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11: script.push_back({false, keys::extendedKey(kExtended[token - 4])}); break;
      case 12: {
        const int count = takeByte(bytes) * 2;
        const char character = static_cast<char>(takeByte(bytes) | 0x20);
        for (int i = 0; i < count; ++i) script.push_back({false, KeyText(1, character)});
        break;
      }
      case 13:
        if (takeByte(bytes) == 0x51) script.push_back({true, {}});
        break;
      case 14:
        script.push_back({false, KeyText(1, static_cast<char>(takeByte(bytes) % 32))});
        break;
      case 15: script.push_back({false, KeyText{'\0', static_cast<char>(takeByte(bytes))}}); break;
      default: script.push_back({false, KeyText(1, static_cast<char>(token))}); break;
    }
  }
  script.push_back({false, keys::characterKey(keys::kEnter)});
  return script;
}

// What a line comes to, key by key, as the editing keys are meant to work.
struct ExpectedLine {
  std::string text;
  bool shrank = false;  // was ever shorter than before while typed
  bool broken = false;  // ended by Ctrl+C
  bool quit = false;    // ended by closing the window
  bool complete = false;
  int beeps = 0;
};

ExpectedLine editLine(const std::vector<ScriptedKey>& script, std::size_t& next) {
  ExpectedLine line;
  std::size_t position = 0;
  bool inserting = false;
  const auto is = [](const KeyText& key, keys::ScanCode code) {
    return key == keys::extendedKey(code);
  };
  while (next < script.size()) {
    const ScriptedKey& scripted = script[next++];
    if (scripted.quit) {
      line.quit = true;
      return line;
    }
    const KeyText& key = scripted.key;
    std::string& text = line.text;
    const std::size_t before = text.size();
    if (key == "\r") {
      line.complete = true;
      return line;
    }
    if (key == "\x03") {
      line.broken = true;
      return line;
    }
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
      if (inserting || position == text.size()) {
        if (text.size() == kMaxLineLength) {
          ++line.beeps;
          continue;
        }
        text.insert(position, 1, key[0]);
      } else {
        text[position] = key[0];
      }
      ++position;
    } else if (key == "\b") {
      if (position > 0) text.erase(--position, 1);
    } else if (key == "\x1b") {
      text.clear();
      position = 0;
    } else if (is(key, keys::Delete)) {
      if (position < text.size()) text.erase(position, 1);
    } else if (is(key, keys::Left)) {
      position -= position > 0 ? 1 : 0;
    } else if (is(key, keys::Right)) {
      position += position < text.size() ? 1 : 0;
    } else if (is(key, keys::Home)) {
      position = 0;
    } else if (is(key, keys::End)) {
      position = text.size();
    } else if (is(key, keys::Insert)) {
      inserting = !inserting;
    }
    line.shrank = line.shrank || text.size() < before;
  }
  return line;
}

// The value promptInput must take from a line, or nothing for a line that
// brings "Redo from start"; tooLarge tells the "Overflow" line.
std::optional<InputValue> acceptedValue(const std::string& line, InputKind kind, bool& tooLarge) {
  tooLarge = false;
  const auto blanksOnly = [](std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
  };
  if (kind == InputKind::Number) {
    const NumberScan scan = scanNumber(line);
    if (!blanksOnly(std::string_view(line).substr(scan.length))) return std::nullopt;
    if (scan.overflow) {
      tooLarge = true;
      return std::nullopt;
    }
    return static_cast<float>(scan.value);
  }
  std::string_view rest(line);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  if (!rest.empty() && rest[0] == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    if (!blanksOnly(rest.substr(close + 1))) return std::nullopt;
    return std::string(rest.substr(1, close - 1));
  }
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  rest.remove_suffix(rest.size() - std::min(rest.find_last_not_of(' ') + 1, rest.size()));
  return std::string(rest);
}

// Prints a text the way printed text wraps, with no fit rule, as a prompt or
// a typed line stands on the screen.
void printWrapped(ScreenServices& screen, std::string_view text, PrintEnding ending) {
  while (!text.empty()) {
    const auto room = static_cast<std::size_t>(kColumns - screen.model().cursorColumn + 1);
    if (text.size() <= room) break;
    // A piece that fills the row exactly fits; the next one wraps.
    screen.printText(text.substr(0, room), PrintEnding::Stay);
    text.remove_prefix(room);
  }
  screen.printText(text, ending);
}

void checkCursor(const ScreenModel& model) {
  require(model.cursorRow >= 1 && model.cursorRow <= kRows);
  require(model.cursorColumn >= 1 && model.cursorColumn <= kColumns);
}

// Costly, so only once at the end of a run: what any call painted wrongly
// mostly still stands there.
void checkRaster(const ScreenModel& model) {
  if (!model.isGraphics()) return;
  const int height = model.cellHeight();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (!model.printed[ScreenModel::cellIndex(row, column)]) continue;
      const Cell& cell = model.cell(row, column);
      const auto glyph = glyphRows(static_cast<GlyphHeight>(height), cell.code);
      for (int y = 0; y < height; ++y) {
        std::array<std::uint8_t, kCellWidth> expected{};
        for (int x = 0; x < kCellWidth; ++x) {
          const bool set = (glyph[static_cast<std::size_t>(y)] & (0x80U >> x)) != 0;
          expected[static_cast<std::size_t>(x)] = set ? cell.foreground : 0;
        }
        const std::uint8_t* shown =
            model.raster.pixels.data() +
            static_cast<std::size_t>(((row - 1) * height + y) * model.raster.width +
                                     (column - 1) * kCellWidth);
        require(std::memcmp(shown, expected.data(), expected.size()) == 0);
      }
    }
  }
}

enum class Call { Number, Text, Line };

}  // namespace
}  // namespace twq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace twq;
  FuzzedDataProvider bytes(data, size);
  const int modeByte = takeByte(bytes) % 4;
  const std::uint8_t colourByte = takeByte(bytes);
  const std::uint8_t rowByte = takeByte(bytes);
  const std::uint8_t columnByte = takeByte(bytes);
  const std::uint8_t prefixByte = takeByte(bytes);
  const std::uint8_t planByte = takeByte(bytes);
  const std::uint8_t promptByte = takeByte(bytes);
  // The rows that scroll and the last column are where the rules meet.
  const int row = rowByte < 64 ? 25 : rowByte < 128 ? 24 : rowByte % kRows + 1;
  const int column = columnByte < 64 ? 80 : columnByte < 96 ? 79 : columnByte % kColumns + 1;
  const std::size_t prefixLength = prefixByte % 4 == 0 ? prefixByte / 4U : 0;
  static constexpr std::size_t kPromptLengths[] = {0, 1, 10, 77, 78, 79, 80, 100};
  const std::string prompt(kPromptLengths[promptByte % 8], 'P');
  const std::vector<ScriptedKey> script = decodeKeys(bytes);

  HeadlessDevice device;
  HeadlessDevice twinDevice;
  ScreenServices screen(device);
  // The same screen built with printing alone, for comparison.
  ScreenServices twin(twinDevice);
  const auto setUp = [&](ScreenServices& services) {
    if (modeByte > 0) services.setDisplayMode(static_cast<AdapterKind>(modeByte));
    if (modeByte == 1) services.setColor(colourByte % 32, colourByte / 32 % 16);
    if (modeByte == 3) services.setColor(colourByte % 16, colourByte / 16);
    for (int r = 1; r <= kRows; ++r) {
      services.locate(r, 1);
      services.printText("row " + std::to_string(r), PrintEnding::Stay);
    }
    services.locate(row, column);
    services.printText(std::string(prefixLength, 'x'), PrintEnding::Stay);
  };
  setUp(screen);
  setUp(twin);
  for (const ScriptedKey& key : script) {
    if (key.quit) {
      device.requestQuit();
    } else {
      device.press(key.key);
    }
  }

  std::size_t nextKey = 0;
  bool twinFollows = true;
  int expectedBeeps = 0;
  const auto compareTwin = [&] {
    if (!twinFollows) return;
    require(screenRows(screen.model()) == screenRows(twin.model()));
    require(screen.model().raster.pixels == twin.model().raster.pixels);
    require(screen.model().cursorRow == twin.model().cursorRow);
    require(screen.model().cursorColumn == twin.model().cursorColumn);
  };
  // The next line the keys make.
  const auto nextLine = [&] {
    ExpectedLine line = editLine(script, nextKey);
    expectedBeeps += line.beeps;
    twinFollows = twinFollows && !line.shrank && !line.text.empty();
    return line;
  };

  for (int callNumber = 0;; ++callNumber) {
    const auto call = static_cast<Call>((planByte >> (2 * (callNumber % 4))) % 3);
    const std::string_view callPrompt =
        call == Call::Line && callNumber % 2 == 1 ? std::string_view{} : prompt;
    try {
      if (call == Call::Line) {
        const std::string typed = screen.lineInput(callPrompt);
        const ExpectedLine line = nextLine();
        require(line.complete && typed == line.text);
        printWrapped(twin, callPrompt, PrintEnding::Stay);
        printWrapped(twin, line.text, PrintEnding::EndLine);
      } else {
        const InputKind kind = call == Call::Number ? InputKind::Number : InputKind::Text;
        const InputValue value = screen.promptInput(callPrompt, kind);
        for (;;) {
          const ExpectedLine line = nextLine();
          require(line.complete);
          printWrapped(twin, callPrompt, PrintEnding::Stay);
          printWrapped(twin, "? ", PrintEnding::Stay);
          printWrapped(twin, line.text, PrintEnding::EndLine);
          bool tooLarge = false;
          if (const auto accepted = acceptedValue(line.text, kind, tooLarge)) {
            if (kind == InputKind::Number) {
              require(std::get<float>(value) == std::get<float>(*accepted));
            } else {
              require(value == *accepted);
            }
            break;
          }
          twin.printText("", PrintEnding::EndLine);
          if (tooLarge) twin.printText("Overflow", PrintEnding::EndLine);
          twin.printText("Redo from start", PrintEnding::EndLine);
        }
      }
    } catch (const ScriptExhausted&) {
      // The keys ran out inside a line.
      break;
    } catch (const ProgramEnd& end) {
      ExpectedLine line;
      do {
        line = nextLine();
      } while (line.complete);
      require(line.broken || line.quit);
      if (line.broken) {
        const ScreenModel& model = screen.model();
        const std::string expected = "Hit any key to return to system";
        std::string shown;
        for (std::size_t i = 0; i < expected.size(); ++i) {
          shown += static_cast<char>(model.cell(model.cursorRow - 1, static_cast<int>(i) + 1).code);
        }
        require(shown == expected);
      }
      // Closing the window while "Hit any key" waits ends the run as well.
      const bool quitAfterBreak = line.broken && nextKey < script.size() && script[nextKey].quit;
      require(end.status == (line.quit || quitAfterBreak ? 0 : 130));
      break;
    } catch (const ServiceError&) {
      require(false);  // typed input never fails
    }
    require(!screen.model().cursorVisible);
    // Every refused key asks for a beep; those asked while one sounds merge.
    require(device.beepsAsked() == expectedBeeps);
    require(device.beeps() <= expectedBeeps && (expectedBeeps == 0) == (device.beeps() == 0));
    checkCursor(screen.model());
    compareTwin();
  }
  checkCursor(screen.model());
  checkRaster(screen.model());
  return 0;
}
