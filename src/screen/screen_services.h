// SPDX-License-Identifier: MIT
// The screen services: the one layer between the program's screens and the
// device. The display model (cells, raster, cursor, colours), the print
// rules, the keyboard queue and typed lines, drawing, pauses, random numbers,
// the time of day and the text file, all in the terms of an 80-column PC
// screen.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

#include "base/adapter_kind.h"
#include "files/file_system.h"
#include "screen/device.h"
#include "screen/line_edit.h"
#include "screen/screen_model.h"
#include "screen/text_file.h"

namespace twq {

class TypedLineLayout;

enum class PrintEnding {
  EndLine,   // a line end after the item
  Stay,      // the next item continues right after it
  NextZone,  // blanks up to the next 14-column print zone
};

enum class InputKind { Number, Text };

using InputValue = std::variant<float, std::string>;

// One count of pause, in real time.
inline constexpr Milliseconds kPauseCount{1};
class ScreenServices {
 public:
  explicit ScreenServices(Device& device, FileSystem& files = systemFileSystem());
  ScreenServices(const ScreenServices&) = delete;
  ScreenServices& operator=(const ScreenServices&) = delete;

  // --- Display -----------------------------------------------------------
  // Switches to the mode of the kind (Monochrome is the text mode): blanks
  // the screen, cursor to 1,1, the mode's initial colours. The mode already
  // in force changes nothing. Raises 5 for a mode the device cannot show.
  void setDisplayMode(AdapterKind kind);
  void clearScreen();
  void locate(int row, int column);
  void locate(int row);
  void setColor(int foreground);
  void setColor(int foreground, int background);

  // --- Printing (text is code page 437) ----------------------------------
  void printText(std::string_view text, PrintEnding ending);
  void printNumber(float value, PrintEnding ending);
  void tabTo(int column);
  void spaces(int count);

  // --- Keyboard and typed input ------------------------------------------
  // The oldest queued key, or the empty text when none is waiting. Returns
  // at once, except that an empty queue found a second time with nothing
  // shown or paused in between is taken as a wait for a key: the device
  // then sleeps until the next key (or quit request) comes.
  KeyText readKey();
  // Polls readKey until it returns a key.
  KeyText waitForKey();
  // Takes keys until Enter; every other key is discarded.
  void waitForEnter();
  InputValue promptInput(std::string_view prompt, InputKind kind);
  std::string lineInput(std::string_view prompt);
  // Shows the screen and drops every key pressed until now, whether queued
  // here or still held by the device: what is read next was pressed once
  // the learner could see what the screen shows now.
  void discardTypedKeys();
  // Takes the oldest key pressed until now if it is this one.
  bool takeKeyIfWaiting(const KeyText& key);

  // --- Graphics (graphics modes only) ------------------------------------
  void drawLine(int x1, int y1, int x2, int y2);
  void drawBox(int x1, int y1, int x2, int y2);
  void floodFill(int x, int y, int fillColour, int borderColour);
  // A whole ellipse at the mode's own aspect, round on the 4:3 screen.
  void drawArc(int cx, int cy, int radius, std::optional<int> colour = std::nullopt);
  void drawArc(int cx, int cy, int radius, std::optional<int> colour, float startAngle,
               float endAngle, float aspect);

  // --- Time and random numbers -------------------------------------------
  void seedFromClock();
  // Uniform, at least 0 and strictly below 1.
  float randomUnit();
  // Waits count * kPauseCount; keys pressed meanwhile stay queued.
  void pause(int count);
  // The device's monotonic time, for how long an answer took.
  [[nodiscard]] Milliseconds now() const { return device_.now(); }
  // The time of day, with the local offset from UTC.
  [[nodiscard]] LocalTime localTime() const { return device_.localTime(); }

  // --- The text file -----------------------------------------------------
  void openForReading(const std::string& name) { file_.openForReading(name); }
  void openForWriting(const std::string& name) { file_.openForWriting(name); }
  float readNumber() { return file_.readNumber(); }
  void writeNumberLine(float value) { file_.writeNumberLine(value); }
  void closeFile() { file_.close(); }
  // Closes the file if one is open, ignoring failures; a file being written
  // is dropped and the old one kept (the end of a run).
  void closeFilesQuietly();

  // --- The end of the program --------------------------------------------
  // Shows what the model holds now; the last step before the program ends.
  void presentNow();
  // Whether the screen as it is now stays in view after the program ends,
  // or goes with it (a closing window, a terminal leaving a graphics mode).
  [[nodiscard]] bool screenStaysAfterEnd() const { return device_.keepsLastScreen(model_.mode); }

  // --- What is in force --------------------------------------------------
  [[nodiscard]] const ScreenModel& model() const { return model_; }
  [[nodiscard]] int foreground() const { return foreground_; }
  [[nodiscard]] int background() const { return background_; }

 private:
  void changed() { ++model_.revision; }
  [[nodiscard]] Cell currentCell(std::uint8_t code) const;
  void paintCell(int row, int column, const Cell& cell);
  void putCharacter(std::uint8_t code);
  void writeCharacters(std::string_view text);
  void lineEnd();
  void scrollUp();
  [[nodiscard]] int columnsLeft() const;
  [[nodiscard]] bool atLineStart() const;
  void printItem(std::string_view text, PrintEnding ending);
  void applyEnding(PrintEnding ending);
  void requireGraphics() const;
  [[nodiscard]] std::uint8_t drawingColour(int colour) const;
  void pumpEvent(Milliseconds deadline, WaitReason reason);
  // Moves the keys the device holds into the queue, without waiting.
  void collectPressedKeys();
  // The line editor of promptInput and lineInput (line_editor.cpp).
  std::string typeLine();
  // Shows the line where the layout puts it, with the cursor, over a line
  // that had the given length; returns the line's length.
  std::size_t showTypedLine(TypedLineLayout& layout, const EditedLine& line,
                            std::size_t shownLength);
  // The line end after the finished line, wherever the cursor stood in it.
  void endTypedLine(const TypedLineLayout& layout, std::size_t length);
  [[noreturn]] void breakOff();

  Device& device_;
  FileSystem& files_;
  ScreenModel model_;
  TextFile file_;
  int foreground_ = 7;
  int background_ = 0;
  // The cursor stands behind column 80: the next character goes to the
  // next row, but a line end now moves just one row.
  bool pendingWrap_ = false;
  std::deque<KeyText> keys_;
  // The revision of the model when readKey last found no key; unset after a
  // key or a pause.
  std::optional<std::uint64_t> emptyPollRevision_;
  std::mt19937 random_;
};

}  // namespace twq
