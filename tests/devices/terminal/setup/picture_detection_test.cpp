// SPDX-License-Identifier: MIT
// Which picture protocol the terminal gets, from the tutor's setting, the
// terminal's answers to the queries at start and what its name tells.
#include "devices/terminal/setup/picture_detection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "devices/terminal/setup/terminal_capabilities.h"

namespace twq {
namespace {

constexpr CellPixels kNoCell{};
constexpr CellPixels kXtermCell{8, 17};
constexpr CellPixels kKittyCell{9, 18};
constexpr CellPixels kTinyCell{6, 13};

struct AnswerCase {
  const char* name;
  std::string bytes;
  bool attributes;
  bool sixel;
  bool kitty;
  CellPixels cell;
  std::string typed;
};

class TakeAnswersTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(TakeAnswersTest, FindsTheAnswersAndLeavesTheTypedKeys) {
  const AnswerCase& c = GetParam();
  std::string typed;
  const QueryAnswers answers = takeAnswers(c.bytes, typed);
  EXPECT_EQ(answers.attributesArrived, c.attributes);
  EXPECT_EQ(answers.sixel, c.sixel);
  EXPECT_EQ(answers.kitty, c.kitty);
  EXPECT_EQ(answers.cell, c.cell);
  EXPECT_EQ(typed, c.typed);
  EXPECT_EQ(attributesAnswered(c.bytes), c.attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TakeAnswersTest,
    testing::Values(
        AnswerCase{"nothing", "", false, false, false, kNoCell, ""},
        AnswerCase{"xtermVt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true, false, kNoCell, ""},
        AnswerCase{"xtermPlain", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", true, false, false,
                   kNoCell, ""},
        AnswerCase{"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", true, false, true,
                   kKittyCell, ""},
        AnswerCase{"kittyRefusing", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", true, false,
                   false, kNoCell, ""},
        AnswerCase{"mlterm", "\x1b[6;17;8t\x1b[?63;1;2;3;4;7;29c", true, true, false, kXtermCell,
                   ""},
        // The class number 4 alone is no sixel attribute.
        AnswerCase{"classFour", "\x1b[?4;6c", true, false, false, kNoCell, ""},
        AnswerCase{"st", "\x1b[?6c", true, false, false, kNoCell, ""},
        AnswerCase{"hugeNumbers", "\x1b[6;99999999999;4t\x1b[?99999999999999;4c", true, true, false,
                   CellPixels{4, 99'999}, ""},
        AnswerCase{"keysAround", "y\x1b[?6cn\r", true, false, false, kNoCell, "yn\r"},
        AnswerCase{"cursorKeyIsTyped", "\x1b[A\x1b[?1;2c", true, false, false, kNoCell, "\x1b[A"},
        // An answer cut off by the time-out is not complete.
        AnswerCase{"cutOff", "\x1b[?63;4", false, false, false, kNoCell, "\x1b[?63;4"}),
    [](const testing::TestParamInfo<AnswerCase>& tested) { return tested.param.name; });

struct ChoiceCase {
  const char* name;
  PictureSettings settings;
  QueryAnswers answers;
  PictureChoice choice;
  bool queries;
};

class DecidePictureTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DecidePictureTest, ChoosesTheProtocol) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(decidePicture(c.settings, c.answers), c.choice);
  EXPECT_EQ(queriesWanted(c.settings), c.queries);
}

constexpr QueryAnswers kSilent{};
constexpr QueryAnswers kSixelAnswer{true, true, false, {}};
constexpr QueryAnswers kKittyAnswer{true, false, true, kKittyCell};
constexpr QueryAnswers kPlainAnswer{true, false, false, {}};
constexpr QueryAnswers kBothAnswers{true, true, true, {}};

PictureSettings settings(std::string graphics, bool multiplexer,
                         std::optional<PictureProtocol> byName, CellPixels cell) {
  return {std::move(graphics), multiplexer, byName, cell};
}

using P = PictureProtocol;

INSTANTIATE_TEST_SUITE_P(
    Terminals, DecidePictureTest,
    testing::Values(
        ChoiceCase{"xtermVt340",
                   settings("", false, P::Sixel, kXtermCell),
                   kSixelAnswer,
                   {P::Sixel, kXtermCell},
                   true},
        ChoiceCase{"kittyCellFromItsAnswer",
                   settings("", false, P::Kitty, kNoCell),
                   kKittyAnswer,
                   {P::Kitty, kKittyCell},
                   true},
        ChoiceCase{"kittyBeforeSixel",
                   settings("", false, std::nullopt, kKittyCell),
                   kBothAnswers,
                   {P::Kitty, kKittyCell},
                   true},
        // A name that promises sixels is not believed against the answer.
        ChoiceCase{"plainXterm", settings("", false, P::Sixel, kXtermCell), kPlainAnswer, {}, true},
        ChoiceCase{"st", settings("", false, std::nullopt, kXtermCell), kPlainAnswer, {}, true},
        ChoiceCase{"iterm2ByName",
                   settings("", false, P::Iterm2, kKittyCell),
                   kPlainAnswer,
                   {P::Iterm2, kKittyCell},
                   true},
        ChoiceCase{"silentTerminalByName",
                   settings("", false, P::Kitty, kKittyCell),
                   kSilent,
                   {P::Kitty, kKittyCell},
                   true},
        ChoiceCase{"silentUnknownTerminal",
                   settings("", false, std::nullopt, kKittyCell),
                   kSilent,
                   {},
                   true},
        ChoiceCase{"noCellSize", settings("", false, P::Sixel, kNoCell), kSixelAnswer, {}, true},
        ChoiceCase{
            "cellsTooSmall", settings("", false, P::Sixel, kTinyCell), kSixelAnswer, {}, true},
        // tmux and GNU screen answer themselves; inherited names mean nothing.
        ChoiceCase{
            "screenInKitty", settings("", true, std::nullopt, kKittyCell), kPlainAnswer, {}, true},
        ChoiceCase{"tmuxWithSixels",
                   settings("", true, std::nullopt, kXtermCell),
                   kSixelAnswer,
                   {P::Sixel, kXtermCell},
                   true},
        ChoiceCase{"tmuxPassingKittyAnswer",
                   settings("", true, std::nullopt, kKittyCell),
                   kKittyAnswer,
                   {},
                   true},
        ChoiceCase{"settingBlocks",
                   settings("blocks", false, P::Kitty, kKittyCell),
                   kKittyAnswer,
                   {},
                   false},
        ChoiceCase{"settingSixel",
                   settings("sixel", false, std::nullopt, kXtermCell),
                   kSilent,
                   {P::Sixel, kXtermCell},
                   false},
        ChoiceCase{"settingKittyAsksForTheCell",
                   settings("kitty", true, std::nullopt, kNoCell),
                   kKittyAnswer,
                   {P::Kitty, kKittyCell},
                   true},
        ChoiceCase{"settingIterm2",
                   settings("iterm2", false, std::nullopt, kKittyCell),
                   kSilent,
                   {P::Iterm2, kKittyCell},
                   false},
        ChoiceCase{"unknownSettingIsIgnored",
                   settings("pixels", false, std::nullopt, kXtermCell),
                   kSixelAnswer,
                   {P::Sixel, kXtermCell},
                   true}),
    [](const testing::TestParamInfo<ChoiceCase>& tested) { return tested.param.name; });

// What the environment says before the terminal is asked: the setting, the
// multiplexers by their variables or names, and chafa's hint by name only
// outside them.
struct EnvironmentCase {
  const char* name;
  TerminalEnvironment environment;
  PictureSettings settings;
};

TerminalEnvironment environmentWith(std::optional<std::string> graphics,
                                    std::optional<std::string> term,
                                    std::optional<std::string> tmux, std::optional<std::string> sty,
                                    std::optional<PictureProtocol> byName, CellPixels cell) {
  TerminalEnvironment environment;
  environment.twqGraphics = std::move(graphics);
  environment.term = std::move(term);
  environment.tmux = std::move(tmux);
  environment.sty = std::move(sty);
  environment.pictureByName = byName;
  environment.windowCell = cell;
  return environment;
}

class PictureSettingsTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(PictureSettingsTest, ComeFromTheEnvironment) {
  const EnvironmentCase& c = GetParam();
  const PictureSettings settings = pictureSettingsOf(c.environment);
  EXPECT_EQ(settings.graphics, c.settings.graphics);
  EXPECT_EQ(settings.multiplexer, c.settings.multiplexer);
  EXPECT_EQ(settings.knownByName, c.settings.knownByName);
  EXPECT_EQ(settings.windowCell, c.settings.windowCell);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PictureSettingsTest,
    testing::Values(
        EnvironmentCase{"kitty", environmentWith({}, "xterm-kitty", {}, {}, P::Kitty, kKittyCell),
                        settings("", false, P::Kitty, kKittyCell)},
        EnvironmentCase{"setting", environmentWith("sixel", "xterm", {}, {}, std::nullopt, kNoCell),
                        settings("sixel", false, std::nullopt, kNoCell)},
        EnvironmentCase{"tmuxInKitty",
                        environmentWith({}, "tmux-256color", "/tmp/tmux-1/default,1,0", {},
                                        P::Kitty, kKittyCell),
                        settings("", true, std::nullopt, kKittyCell)},
        EnvironmentCase{"screenByItsVariable",
                        environmentWith({}, "xterm", {}, "1.pts-0", P::Sixel, kXtermCell),
                        settings("", true, std::nullopt, kXtermCell)},
        EnvironmentCase{"screenByItsName",
                        environmentWith({}, "screen.xterm-256color", {}, {}, P::Sixel, kNoCell),
                        settings("", true, std::nullopt, kNoCell)},
        // An empty variable is as good as none.
        EnvironmentCase{"emptyTmux", environmentWith({}, "xterm", "", "", P::Sixel, kXtermCell),
                        settings("", false, P::Sixel, kXtermCell)}),
    [](const testing::TestParamInfo<EnvironmentCase>& tested) { return tested.param.name; });

// The terminal's side of the queries: answers written to the tutor's input,
// at once, late or never.
class DetectPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(input_.data()), 0);
    ASSERT_EQ(::pipe(output_.data()), 0);
    ::fcntl(output_[0], F_SETFL, O_NONBLOCK);
    ::unsetenv("TWQ_GRAPHICS");
    ::unsetenv("TMUX");
    ::unsetenv("STY");
    ::setenv("TERM", "xterm", 1);
  }

  void TearDown() override {
    for (const int fd : {input_[0], input_[1], output_[0], output_[1]}) {
      ::close(fd);
    }
  }

  void answer(std::string_view bytes) const {
    ASSERT_EQ(::write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  std::string sent() const {
    std::array<char, 256> bytes{};
    const ssize_t count = ::read(output_[0], bytes.data(), bytes.size());
    return count > 0 ? std::string(bytes.data(), static_cast<std::size_t>(count)) : "";
  }

  std::string unread() const {
    ::fcntl(input_[0], F_SETFL, O_NONBLOCK);
    std::array<char, 256> bytes{};
    const ssize_t count = ::read(input_[0], bytes.data(), bytes.size());
    return count > 0 ? std::string(bytes.data(), static_cast<std::size_t>(count)) : "";
  }

  // As the device starts: the environment, the questions it leaves, the
  // capabilities decided from both.
  PictureChoice detect(std::string& typed) const {
    const TerminalEnvironment environment = currentEnvironment('\x7f', std::nullopt, {});
    const QueryAnswers answers =
        askTerminal(pictureSettingsOf(environment), input_[0], output_[1], typed);
    const auto noEntry = [](const std::string& /*terminal*/) { return TerminfoAnswers{}; };
    return chooseCapabilities(environment, noEntry, answers).picture;
  }

  std::array<int, 2> input_{};
  std::array<int, 2> output_{};
};

TEST_F(DetectPictureTest, TakesTheAnswersAndPassesTheKeysOn) {
  ::setenv("TWQ_GRAPHICS", "sixel", 1);  // a pipe has no window size to tell the cell
  answer("1\x1b[6;17;8t\x1b[?63;1;2;4c");
  std::string typed;
  EXPECT_EQ(detect(typed), (PictureChoice{PictureProtocol::Sixel, kXtermCell}));
  EXPECT_EQ(typed, "1");
  EXPECT_EQ(sent(), kPictureQueries);
}

TEST_F(DetectPictureTest, WaitsForAnAnswerThatComesSoon) {
  std::thread terminal([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answer("\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answer("\x1b[?62;22c");
  });
  std::string typed;
  const PictureChoice choice = detect(typed);
  terminal.join();
  EXPECT_EQ(choice, (PictureChoice{PictureProtocol::Kitty, kKittyCell}));
  EXPECT_EQ(typed, "");
}

TEST_F(DetectPictureTest, ATerminalThatSaysNothingGetsBlockArt) {
  std::string typed;
  EXPECT_EQ(detect(typed), PictureChoice{});
  EXPECT_EQ(typed, "");
}

TEST_F(DetectPictureTest, StopsReadingAtTheAttributes) {
  // What comes after the last answer is the decoder's to read.
  answer("\x1b[?6c");
  std::string typed;
  EXPECT_EQ(detect(typed), PictureChoice{});
  answer("x");
  EXPECT_EQ(unread(), "x");
}

TEST_F(DetectPictureTest, BlockArtAsksNothing) {
  ::setenv("TWQ_GRAPHICS", "blocks", 1);
  answer("q");
  std::string typed;
  EXPECT_EQ(detect(typed), PictureChoice{});
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(unread(), "q");
}

}  // namespace
}  // namespace twq
