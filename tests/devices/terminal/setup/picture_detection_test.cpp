// SPDX-License-Identifier: MIT
// Which picture protocol the terminal gets, from the tutor's setting, the
// terminal's answers to the queries at start and what its name tells; and
// which queries are sent.
#include "devices/terminal/setup/picture_detection.h"

#include <gtest/gtest.h>

#include <string>

#include "devices/terminal/setup/terminal_capabilities.h"

namespace twq {
namespace {

constexpr CellPixels kNoCell{};
constexpr CellPixels kXtermCell{8, 17};
constexpr CellPixels kKittyCell{9, 18};
// Just under what a picture needs: with this cell a sixel answer still leads to no picture, while
// the 8 by 17 cell above is enough.
constexpr CellPixels kTinyCell{6, 13};

using P = PictureProtocol;

// One terminal from both sides: what is known before asking, what it answers, and what must
// follow. A choice written as {} is the default one, which stands for no picture protocol.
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
  // The queries depend on the settings alone, because they are sent before there are answers. This
  // checks only whether there are some; their exact text has a test of its own below.
  EXPECT_EQ(!pictureQueries(c.settings).empty(), c.queries);
}

// No answer at all, which differs from kPlainAnswer, where the terminal did answer but offered
// neither sixel nor kitty. After silence a name known for kitty is believed; after a plain answer
// a name known for sixel is not.
const QueryAnswers kSilent{};
const QueryAnswers kSixelAnswer{true, true, false, {}, {}, {}};
// The only one of these answers to carry a cell size. It fills the gap when the window gave none:
// kNoCell in the settings still ends in a choice with 9 by 18.
const QueryAnswers kKittyAnswer{true, false, true, kKittyCell, {}, {}};
const QueryAnswers kPlainAnswer{true, false, false, {}, {}, {}};
const QueryAnswers kBothAnswers{true, true, true, {}, {}, {}};

// The fifth field is the largest picture the terminal takes, and it has to come back unchanged in
// the choice's limit.
const QueryAnswers kLimitedSixelAnswer{true, true, false, {}, {1000, 1000}, {}};

// Builds the expected choice for a terminal that does get pictures. What is not given here keeps
// its default, so a limit that turns up without having been told makes the comparison fail.
PictureChoice shown(PictureProtocol protocol, CellPixels cell, PictureLimit limit = {}) {
  PictureChoice choice{protocol, cell};
  choice.limit = limit;
  return choice;
}

// The fields in the order of PictureSettings. An empty graphics string means that the user set
// nothing, and a byName of nullopt that the terminal's name tells nothing.
PictureSettings settings(std::string graphics, bool multiplexer,
                         std::optional<PictureProtocol> byName, CellPixels cell) {
  return {std::move(graphics), multiplexer, byName, cell};
}

// A valid setting wins over everything: "blocks" gives no picture despite a kitty answer, and
// "kitty" works even inside a multiplexer. Without one the answers decide, kitty before sixel,
// except that a multiplexer's kitty answer is passed over. The case names become parts of test
// names, so googletest wants them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Terminals, DecidePictureTest,
    testing::Values(
        ChoiceCase{"xtermVt340", settings("", false, P::Sixel, kXtermCell), kSixelAnswer,
                   shown(P::Sixel, kXtermCell), true},
        ChoiceCase{"kittyCellFromItsAnswer", settings("", false, P::Kitty, kNoCell), kKittyAnswer,
                   shown(P::Kitty, kKittyCell), true},
        ChoiceCase{"kittyBeforeSixel", settings("", false, std::nullopt, kKittyCell), kBothAnswers,
                   shown(P::Kitty, kKittyCell), true},
        // A name that promises sixels is not believed against the answer.
        ChoiceCase{"plainXterm", settings("", false, P::Sixel, kXtermCell), kPlainAnswer, {}, true},
        ChoiceCase{"st", settings("", false, std::nullopt, kXtermCell), kPlainAnswer, {}, true},
        ChoiceCase{"iterm2ByName", settings("", false, P::Iterm2, kKittyCell), kPlainAnswer,
                   shown(P::Iterm2, kKittyCell), true},
        ChoiceCase{"silentTerminalByName", settings("", false, P::Kitty, kKittyCell), kSilent,
                   shown(P::Kitty, kKittyCell), true},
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
        ChoiceCase{"tmuxWithSixels", settings("", true, std::nullopt, kXtermCell), kSixelAnswer,
                   shown(P::Sixel, kXtermCell), true},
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
        ChoiceCase{"settingSixel", settings("sixel", false, std::nullopt, kXtermCell), kSilent,
                   shown(P::Sixel, kXtermCell), false},
        ChoiceCase{"settingKittyAsksForTheCell", settings("kitty", true, std::nullopt, kNoCell),
                   kKittyAnswer, shown(P::Kitty, kKittyCell), true},
        ChoiceCase{"settingIterm2", settings("iterm2", false, std::nullopt, kKittyCell), kSilent,
                   shown(P::Iterm2, kKittyCell), false},
        ChoiceCase{"sixelLimitTold", settings("", false, std::nullopt, kXtermCell),
                   kLimitedSixelAnswer, shown(P::Sixel, kXtermCell, {1000, 1000}), true},
        ChoiceCase{"unknownSettingIsIgnored", settings("pixels", false, std::nullopt, kXtermCell),
                   kSixelAnswer, shown(P::Sixel, kXtermCell), true}),
    [](const testing::TestParamInfo<ChoiceCase>& tested) { return tested.param.name; });

// What the environment says before the terminal is asked: the setting, the
// multiplexers by their variables or names, and chafa's hint by name only
// outside them.
struct EnvironmentCase {
  const char* name;
  TerminalEnvironment environment;
  PictureSettings settings;
};

// Four optional arguments in a row are easily swapped, so mind the order: tmux comes before sty.
// An argument of {} is a variable that is not set, "" one that is set but empty, and the emptyTmux
// case rests on that difference.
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
  // Hides the helper function of the same name for the rest of this test.
  const PictureSettings settings = pictureSettingsOf(c.environment);
  EXPECT_EQ(settings.graphics, c.settings.graphics);
  EXPECT_EQ(settings.multiplexer, c.settings.multiplexer);
  // Inside a multiplexer the hint must be gone: tmuxInKitty goes in with Kitty and comes out with
  // nullopt. The window's cell size survives, since it is still needed for sixels there.
  EXPECT_EQ(settings.knownByName, c.settings.knownByName);
  EXPECT_EQ(settings.windowCell, c.settings.windowCell);
}

// The graphics variable not being set comes out as an empty string. For GNU screen either sign is
// enough: STY with a TERM of plain xterm, or a TERM that begins with screen and no STY.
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

// The kitty query only where no multiplexer sits between, and the device
// attributes, which end the wait, always last.
TEST(PictureQueriesTest, AskOnlyWhatTheChoiceNeeds) {
  const std::string kitty = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  const std::string cell = "\x1b[16t";
  const std::string limit = "\x1b[?2;1;0S";
  const std::string attributes = "\x1b[c";
  // The whole text is compared, so the order counts as well as the choice. A protocol named in the
  // setting leaves only the cell size open: with the cell unknown that is asked, and with it known
  // nothing is sent, not even the attributes. Block art needs no cell and never asks.
  const struct {
    const char* name;
    PictureSettings settings;
    std::string queries;
  } cases[] = {
      {"a terminal", settings("", false, std::nullopt, kXtermCell),
       kitty + cell + limit + attributes},
      {"a multiplexer", settings("", true, std::nullopt, kXtermCell), cell + limit + attributes},
      {"a named protocol, the cell unknown", settings("kitty", false, std::nullopt, kNoCell),
       cell + attributes},
      {"a named protocol, the cell known", settings("sixel", false, std::nullopt, kXtermCell), ""},
      {"block art", settings("blocks", false, P::Kitty, kNoCell), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureQueries(c.settings), c.queries) << c.name;
  }
}

TEST(PictureQueriesTest, KnowTheSettingsNames) {
  EXPECT_EQ(protocolNamed("kitty"), P::Kitty);
  EXPECT_EQ(protocolNamed("sixel"), P::Sixel);
  EXPECT_EQ(protocolNamed("iterm2"), P::Iterm2);
  EXPECT_EQ(protocolNamed("blocks"), P::Blocks);
  // The match is exact: a capital letter or a trailing space is enough to miss. A miss gives
  // nullopt, not Blocks, so a mistyped setting leaves the choice to the answers instead of turning
  // pictures off.
  for (const char* unknown : {"auto", "", "Sixel", "kitty ", "pixels"}) {
    EXPECT_EQ(protocolNamed(unknown), std::nullopt) << unknown;
  }
}

}  // namespace
}  // namespace twq
