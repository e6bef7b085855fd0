// SPDX-License-Identifier: MIT
#include "devices/browser/screen_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace twq {
namespace {

// A screen of rows from the first down, each text at column 1.
ScreenModel screenOf(const std::vector<std::string_view>& rows) {
  // The counter outlives the calls, so two models built here never share a revision, even when
  // their texts are equal. The first one gets 1.
  static std::uint64_t revision = 0;
  ScreenModel model;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      // Cells count from 1 and the vectors from 0, hence both additions: the "x" of "x 3" in
      // rows[2] goes to row 3, column 1. Only the character code is set, so the rest of a cell
      // keeps its default.
      model.cell(static_cast<int>(row) + 1, static_cast<int>(column) + 1).code =
          static_cast<std::uint8_t>(rows[row][column]);
    }
  }
  model.revision = ++revision;
  return model;
}

// The row lists serve twice, to build the models and to spell the texts expected back. They must
// stay above the models, because objects at namespace scope are built in the order they are
// defined in a file.
const std::vector<std::string_view> kProblemRows{"PROBLEM #1", "What is 7", "x 3", "----"};
const std::vector<std::string_view> kTyped21Rows{"PROBLEM #1", "What is 7", "x 3", "----", "21"};
// The feedback stands on row 6 after a leading space, and rowsOf keeps both the empty rows and
// that space in the expected text.
const std::vector<std::string_view> kWrongRows{"", "", "", "", "", " You got it wrong!"};
const std::vector<std::string_view> kRightRows{"", "", "", "", "", " You got it correct!"};
const std::vector<std::string_view> kSorryRows{
    "PROBLEM #1", "What is 7", "x 3", "----", "21", "Sorry, You were wrong! Try Again"};
const std::vector<std::string_view> kResultsRows{"Level 1 | 1", "Level 2 | 0", "Level 3 | 0"};
const ScreenModel kProblem = screenOf(kProblemRows);
// It has no row list of its own because no step expects this half-typed answer to be read.
const ScreenModel kTyped2 = screenOf({"PROBLEM #1", "What is 7", "x 3", "----", "2"});
const ScreenModel kTyped21 = screenOf(kTyped21Rows);
const ScreenModel kWrong = screenOf(kWrongRows);
const ScreenModel kRight = screenOf(kRightRows);
const ScreenModel kSorry = screenOf(kSorryRows);
const ScreenModel kResults = screenOf(kResultsRows);
const ScreenModel kBlank = screenOf({});

// The 25 rows of the screen as the reader is given them.
std::string rowsOf(const std::vector<std::string_view>& rows) {
  // The text has kRows lines whatever is passed in: missing rows become empty lines and rows past
  // the last are left out. Texts are not padded to the screen's width, so kResultsRows gives three
  // texts and then bare line ends.
  std::string text;
  for (std::size_t row = 0; row < kRows; ++row) {
    if (row < rows.size()) {
      text += rows[row];
    }
    text += '\n';
  }
  return text;
}
StandingScreen anew(const std::vector<std::string_view>& rows) {
  return {rowsOf(rows), false};
}
// The true is expected where the text equals the last one that was read, with no other screen read
// in between.
StandingScreen again(const std::vector<std::string_view>& rows) {
  return {rowsOf(rows), true};
}

// What the device does, in order, and what the reader is given at each
// wait (nullopt: nothing new).
struct Step {
  // The two key waits reach the reader with the same reason, KeyPoll, and differ only in the flag
  // for keys ahead. A Pause passes that flag as false.
  enum class Kind { Show, Key, Pause, KeyWait, KeyWaitWithKeysAhead };
  Kind kind;
  // Set for Show steps and left null for the others, which work on the model shown last.
  const ScreenModel* model = nullptr;
  // Looked at by the wait steps alone; a wait that leaves it out expects that there is nothing to
  // read.
  std::optional<StandingScreen> read = std::nullopt;
};
using Kind = Step::Kind;

// Each case gets a ScreenReading of its own, so what one case has read cannot change what the next
// expects. Steps are counted from 1 in the failure message.
void play(const char* name, const std::vector<Step>& steps) {
  ScreenReading reading;
  // Null until the first Show, and the waits dereference it, so a case must show a model before
  // its first wait.
  const ScreenModel* shown = nullptr;
  int index = 0;
  for (const Step& step : steps) {
    ++index;
    switch (step.kind) {
      case Kind::Show:
        shown = step.model;
        reading.shown(*shown);
        break;
      case Kind::Key: reading.keyTaken(); break;
      case Kind::Pause:
      case Kind::KeyWait:
      case Kind::KeyWaitWithKeysAhead: {
        const WaitReason reason =
            step.kind == Kind::Pause ? WaitReason::Pause : WaitReason::KeyPoll;
        // EXPECT_EQ lets the case go on after a mismatch, so one wrong read may make later steps
        // of the same case fail too.
        EXPECT_EQ(reading.waitBegins(*shown, reason, step.kind == Kind::KeyWaitWithKeysAhead),
                  step.read)
            << name << ", step " << index;
        break;
      }
    }
  }
}

TEST(ScreenReadingTest, EachScreenIsReadOnceWhenItStands) {
  const StandingScreen problem = anew(kProblemRows);
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The third and fourth cases differ in one point. In the third, the wrong-answer feedback is
  // read before the problem comes back, so the problem counts as new. In the fourth, the feedback
  // is passed with keys ahead and never read, so the problem is still the last text read and comes
  // back marked as a repeat. A typed key followed by a changed screen gives nothing at a key wait,
  // but gives the whole screen at a pause, as the case with the added line shows.
  const Case cases[] = {
      {"a question, its second look and its blinks",
       {{Kind::Show, &kProblem},
        {Kind::KeyWait, nullptr, problem},
        {Kind::KeyWait},
        {Kind::KeyWait}}},
      {"typed keys are echoed by the reader, not read as screens",
       {{Kind::Show, &kProblem},
        {Kind::KeyWait, nullptr, problem},
        {Kind::Key},
        {Kind::Show, &kTyped2},
        {Kind::KeyWait},
        {Kind::Key},
        {Kind::Show, &kTyped21},
        {Kind::KeyWait}}},
      {"the feedback of a pause, then the same problem posed again",
       {{Kind::Show, &kProblem},
        {Kind::KeyWait, nullptr, problem},
        {Kind::Key},
        {Kind::Show, &kTyped21},
        {Kind::KeyWait},
        {Kind::Key},
        {Kind::Show, &kWrong},
        {Kind::Pause, nullptr, anew(kWrongRows)},
        {Kind::Key},  // typed during the pause, which goes on
        {Kind::Pause},
        {Kind::Show, &kProblem},
        {Kind::KeyWait, nullptr, problem}}},
      {"a problem redrawn after an unread screen is read again, whole",
       {{Kind::Show, &kProblem},
        {Kind::KeyWait, nullptr, problem},
        {Kind::Key},
        {Kind::Show, &kRight},
        {Kind::KeyWaitWithKeysAhead},
        {Kind::Show, &kProblem},
        {Kind::KeyWait, nullptr, again(kProblemRows)}}},
      {"a blank pause has nothing to read, and what follows it is new",
       {{Kind::Show, &kRight},
        {Kind::Pause, nullptr, anew(kRightRows)},
        {Kind::Show, &kBlank},
        {Kind::Pause},
        {Kind::Show, &kRight},
        {Kind::Pause, nullptr, anew(kRightRows)}}},
      {"a line the program adds under a typed answer, in its pause",
       {{Kind::Show, &kTyped21},
        {Kind::KeyWait, nullptr, anew(kTyped21Rows)},
        {Kind::Key},
        {Kind::Show, &kSorry},
        {Kind::Pause, nullptr, anew(kSorryRows)}}},
      {"a screen passed with keys typed ahead is not read",
       {{Kind::Show, &kProblem},
        {Kind::KeyWaitWithKeysAhead},
        {Kind::Show, &kResults},
        {Kind::KeyWait, nullptr, anew(kResultsRows)}}},
      {"a pause stands whatever keys are ahead",
       {{Kind::Show, &kRight}, {Kind::Pause, nullptr, anew(kRightRows)}}},
  };
  for (const Case& each : cases) {
    play(each.name, each.steps);
  }
}

}  // namespace
}  // namespace twq
