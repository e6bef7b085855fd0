// SPDX-License-Identifier: MIT
// The screens that read single keys, on arbitrary key streams: the adapter
// question, the main menu in each display kind and the answer typed digit
// by digit, through the headless device.
//
// The first byte picks the reader, the display kind and (for the digits)
// whether the second factor has one digit or two; each further byte is a
// key (0xF0 and up: a key without a character, its scan code next; 0xEF:
// the window closed). Checks, besides the sanitizers:
// - the adapter question and the menu take exactly the first key 1-3 or
//   1-4 and ignore all others, and their screen is then the one shown when
//   that key comes first;
// - the answer typed by digits is the number its last row shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "devices/headless/headless_device.h"
#include "drills/digit_entry.h"
#include "flow/configuration.h"
#include "flow/main_menu.h"
#include "fuzz_input.h"
#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

using fuzz::require;
using fuzz::takeByte;

struct Script {
  std::vector<KeyText> keys;
  std::optional<std::size_t> quitAt;  // the window closes before this key
};

Script scriptOf(FuzzedDataProvider& input) {
  Script script;
  while (input.remaining_bytes() > 0) {
    const std::uint8_t byte = takeByte(input);
    if (byte == 0xEF) {
      script.quitAt = script.keys.size();
      break;
    }
    if (byte >= 0xF0) {
      script.keys.push_back(KeyText{'\0', static_cast<char>(takeByte(input))});
    } else {
      script.keys.push_back(KeyText(1, static_cast<char>(byte)));
    }
  }
  return script;
}

void load(HeadlessDevice& device, const Script& script) {
  for (const KeyText& key : script.keys) device.press(key);
  if (script.quitAt) device.requestQuit();
}

// The first key among those typed before the window closed that is one of
// the digits from 1 to the last.
std::optional<int> firstChoice(const Script& script, char last) {
  for (const KeyText& key : script.keys) {
    if (key.size() == 1 && key[0] >= '1' && key[0] <= last) return key[0] - '0';
  }
  return std::nullopt;
}

enum class Reader { Adapter, Menu, Digits };

// Runs the reader; the choice it made, or nothing when the keys ran out or
// the window closed first.
std::optional<int> runReader(Reader reader, AdapterKind kind, ScreenServices& screen,
                             RunState& state) {
  try {
    if (reader == Reader::Adapter) {
      askAdapter(screen, state);
      return static_cast<int>(state.adapter);
    }
    if (kind != AdapterKind::NotChosen) applyAdapter(screen, kind);
    return runMainMenu(screen, state);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnd&) {
  }
  return std::nullopt;
}

void checkChoice(Reader reader, AdapterKind kind, const Script& script) {
  HeadlessDevice device;
  load(device, script);
  ScreenServices screen(device);
  RunState state;
  state.adapter = kind;
  const std::optional<int> choice = runReader(reader, kind, screen, state);
  const std::optional<int> expected = firstChoice(script, reader == Reader::Adapter ? '3' : '4');
  // The keys after the window closed never arrive.
  require(choice == expected || (!choice && script.quitAt));
  if (!choice) return;
  HeadlessDevice quickDevice;
  quickDevice.press(KeyText(1, static_cast<char>('0' + *choice)));
  ScreenServices quick(quickDevice);
  RunState quickState;
  quickState.adapter = kind;
  runReader(reader, kind, quick, quickState);
  require(screenRows(screen.model()) == screenRows(quick.model()));
  require(screen.model().raster.pixels == quick.model().raster.pixels);
}

// The number a row of digits shows, its units digit at the first column.
float shownNumber(const ScreenModel& model, const DigitRow& row) {
  float value = 0;
  float place = row.placeValue;
  for (int column = row.firstColumn; column > row.fullColumn; --column) {
    const std::uint8_t code = model.cell(row.row, column).code;
    if (code < '0' || code > '9') break;
    value += static_cast<float>(code - '0') * place;
    place *= 10;
  }
  return value;
}

void checkDigits(AdapterKind kind, bool twoDigitFactor, const Script& script) {
  HeadlessDevice device;
  load(device, script);
  ScreenServices screen(device);
  if (kind != AdapterKind::NotChosen) applyAdapter(screen, kind);
  RunState state;
  state.adapter = kind;
  state.problem = {7, twoDigitFactor ? 12.0F : 8.0F, 1, 1};
  try {
    enterAnswerByDigits(screen, state);
  } catch (const ScriptExhausted&) {
    return;
  } catch (const ProgramEnd&) {
    return;
  }
  const DigitRow& last = twoDigitFactor ? kSumRow : kFirstPartialProductRow;
  require(state.answer == shownNumber(screen.model(), last));
}

}  // namespace
}  // namespace twq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace twq;
  if (size == 0) return 0;
  FuzzedDataProvider input(data, size);
  const std::uint8_t choice = takeByte(input);
  const auto reader = static_cast<Reader>(choice % 3);
  const auto kind = static_cast<AdapterKind>(choice / 3 % 4);
  const Script script = scriptOf(input);
  if (reader == Reader::Digits) {
    checkDigits(kind, choice / 12 % 2 == 1, script);
  } else {
    checkChoice(reader, kind, script);
  }
  return 0;
}
