// SPDX-License-Identifier: MIT
// The title or splash, the credits, the instructions question and page, as
// a run shows them after the display setup.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "expected_frames.h"
#include "flow/credits_text.h"
#include "flow_run.h"
#include "screen/keys.h"

namespace twq {
namespace {

using testing::FlowRun;

// A raster position in pixels counted from 0, while the text rows and columns used here start at
// 1.
struct Point {
  int x;
  int y;
};

// Compares colour numbers as the raster stores them, not the colours shown. EXPECT lets the loop
// go on after a mismatch, so one run names each wrong point together with the part of the picture
// it belongs to.
void expectPixels(const ScreenModel& model, std::initializer_list<Point> points, int colour,
                  const char* where) {
  for (const Point& p : points) {
    EXPECT_EQ(model.raster.at(p.x, p.y), colour) << where << " at (" << p.x << ", " << p.y << ")";
  }
}

// The colours of the pixels of one text cell.
std::set<int> cellPixelColours(const ScreenModel& model, int row, int column) {
  // Row and column count from 1 and pixels from 0, hence the minus ones. In a mode with cells 14
  // pixels high, row 7 covers y 84 to 97. The set folds repeated colours together, so comparing it
  // with {0, 10} proves that both colours occur in the cell and no third one does.
  std::set<int> colours;
  const int height = model.cellHeight();
  for (int y = (row - 1) * height; y < row * height; ++y) {
    for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
      colours.insert(model.raster.at(x, y));
    }
  }
  return colours;
}

void expectForegrounds(const ScreenModel& model, int row, int column,
                       const std::vector<int>& colours) {
  // Takes one expected colour for each neighbouring cell, going right from the start column.
  // Blanks are checked like letters, because a cell keeps its foreground whatever character it
  // holds.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_EQ(model.cell(row, column + static_cast<int>(i)).foreground, colours[i])
        << "row " << row << ", column " << column + static_cast<int>(i);
  }
}

// ASSERT ends this helper at the first wrong cell, which saves a message for each remaining cell
// of the screen. The calling test still goes on, since a fatal assertion returns from its own
// function alone.
void expectEveryCellIn(const ScreenModel& model, int foreground, int background) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = model.cell(row, column);
      ASSERT_EQ(cell.foreground, foreground) << "row " << row << ", column " << column;
      ASSERT_EQ(cell.background, background) << "row " << row << ", column " << column;
    }
  }
}

// A run with the kind stored, stopped at the instructions question after
// "yes" was typed ahead through both pauses.
struct TitleRun : FlowRun {
  // The configuration has to be stored before run() reads it. The text typed ahead has no Enter,
  // so the question stays unanswered and run() is expected to return false there. EXPECT is used
  // because gtest's ASSERT macros cannot stand in a constructor.
  explicit TitleRun(AdapterKind kind) {
    storeConfiguration(" " + std::to_string(static_cast<int>(kind)) + " \r\n");
    device.typeAhead("yes");
    EXPECT_FALSE(run());
  }
};

TEST(TitleSequenceTest, TextTitleAndTextCreditsInMonochromeAndCga) {
  for (const auto& [kind, mode, foreground] :
       {std::tuple{AdapterKind::Monochrome, DisplayMode::Text, 7},
        std::tuple{AdapterKind::Cga, DisplayMode::Cga, 1}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TitleRun run(kind);
    const auto& pauses = run.pauses();
    // The screens are indexed below, so a wrong number of pauses has to end the test here.
    ASSERT_EQ(pauses.size(), 2U);
    EXPECT_EQ(run.pauseCounts(), (std::vector<long>{3500, 6500}));
    // Each pause carries the screen as it stood at that moment, while run.model() is the screen at
    // the end of the run, here the question with the typed text after it.
    expectScreen(pauses[0].screen, testing::textTitle(), "title");
    expectScreen(pauses[1].screen, testing::textCredits(), "credits");
    expectScreen(run.model(), testing::instructionsQuestion(kind, "yes"), "question");
    for (const auto& pause : pauses) {
      EXPECT_EQ(pause.screen.mode, mode);
      expectEveryCellIn(pause.screen, foreground, 0);
    }
    expectEveryCellIn(run.model(), foreground, 0);
  }
}

TEST(TitleSequenceTest, SplashBandsAndColouredTextInEgaVga) {
  TitleRun run(AdapterKind::EgaVga);
  const auto& pauses = run.pauses();
  ASSERT_EQ(pauses.size(), 2U);
  EXPECT_EQ(run.pauseCounts(), (std::vector<long>{3500, 6500}));
  const ScreenModel& splash = pauses[0].screen;
  expectScreen(splash, testing::splashText(), "splash");
  // The background is a setting of the whole screen and not a pixel value. Untouched pixels
  // therefore still hold 0 in the raster, which is why the background points below expect 0 and
  // not 1.
  EXPECT_EQ(splash.egaBackground, 1);
  // The points of the four lists interlock. Along y 120 from the left they meet the outline at
  // 160, the outer band at 165, the middle band at 175, the outline at 180 and the background at
  // 190. A fill that leaked through an outline would change one of them.
  expectPixels(splash, {{160, 120}, {300, 60}, {180, 120}, {444, 100}, {175, 190}, {479, 120}}, 15,
               "an outline");
  expectPixels(splash, {{165, 120}, {300, 65}, {459, 120}, {300, 175}}, 6, "outer band");
  expectPixels(splash, {{175, 120}, {300, 75}, {449, 120}, {300, 165}}, 2, "middle band");
  expectPixels(splash, {{300, 188}, {472, 120}, {178, 192}, {470, 78}}, 8, "shadow");
  expectPixels(splash, {{100, 100}, {190, 120}, {172, 190}, {484, 120}, {300, 198}, {600, 300}}, 0,
               "background");
  // Gives 28 colours: three single ones, 22 cells of 13, then the three in mirrored order. Started
  // at column 26 they reach column 53.
  const std::vector<int> arrowsAndMaker = [] {
    std::vector<int> colours{10, 14, 4};
    colours.insert(colours.end(), 22, 13);
    colours.insert(colours.end(), {4, 14, 10});
    return colours;
  }();
  expectForegrounds(splash, 7, 26, arrowsAndMaker);
  expectForegrounds(splash, 9, 29, std::vector<int>(21, 15));
  expectForegrounds(splash, 11, 26, std::vector<int>(29, 11));
  // Looks at the pixels as well, since the cell's foreground alone would not show what was
  // painted. Column 30 is the fifth of the 28 cells, which lies within the run of 13.
  EXPECT_EQ(cellPixelColours(splash, 7, 26), (std::set<int>{0, 10}));
  EXPECT_EQ(cellPixelColours(splash, 7, 30), (std::set<int>{0, 13}));
  EXPECT_EQ(cellPixelColours(splash, 9, 29), (std::set<int>{0, 15}));

  const ScreenModel& credits = pauses[1].screen;
  expectScreen(credits, testing::graphicsCredits(), "credits");
  EXPECT_EQ(credits.egaBackground, 1);
  // Down x 300 the lists of this screen cross the whole frame: outside at 30, outline at 43, band
  // at 50, outline at 63, inside at 160, outline at 173, band at 190, outline at 197 and outside
  // again at 250.
  expectPixels(
      credits,
      {{83, 100}, {552, 100}, {300, 63}, {300, 173}, {65, 100}, {572, 100}, {300, 43}, {300, 197}},
      15, "an outline");
  expectPixels(credits, {{10, 10}, {64, 44}, {300, 30}, {600, 120}, {300, 250}, {630, 340}}, 8,
               "around the frame");
  expectPixels(credits, {{70, 50}, {300, 50}, {565, 120}, {300, 190}, {70, 190}}, 6, "band");
  expectPixels(credits, {{90, 70}, {540, 165}, {300, 160}}, 0, "inside");
  expectForegrounds(credits, 6, 35, std::vector<int>(8, 15));
  EXPECT_EQ(cellPixelColours(credits, 6, 35), (std::set<int>{0, 15}));
}

TEST(TitleSequenceTest, TheEgaVgaQuestionIsColouredAndTakesItsAnswerOnTheRowBelow) {
  TitleRun run(AdapterKind::EgaVga);
  expectScreen(run.model(), testing::instructionsQuestion(AdapterKind::EgaVga, "yes"));
  // 27 cells of colour 3 and five single ones make 32, covering columns 4 to 35 of row 12.
  std::vector<int> question(27, 3);
  question.insert(question.end(), {11, 7, 5, 7, 11});
  expectForegrounds(run.model(), 12, 4, question);
  // Five cells are checked, more than the three letters typed.
  expectForegrounds(run.model(), 13, 1, std::vector<int>(5, 11));
  EXPECT_EQ(run.model().egaBackground, 1);
}

TEST(TitleSequenceTest, OnlyNOrLowerCaseNSkipsTheInstructions) {
  // Blanks around the letter and quotes enclosing it do not count, so "  n  " and "\"N\"" skip the
  // page. Longer words such as "no" or "Nn" show it, as does an empty answer.
  const struct {
    const char* answer;
    bool showsPage;
  } cases[] = {{"N", false}, {"n", false}, {"  n  ", false}, {"", true},   {"Y", true},
               {"y", true},  {"no", true}, {"NO", true},     {"Nn", true}, {"\"N\"", false}};
  for (const auto& [answer, showsPage] : cases) {
    SCOPED_TRACE(answer);
    FlowRun run;
    run.storeConfiguration(" 1 \r\n");
    // Nothing follows the Enter, so the run stops at whichever screen comes next, and that screen
    // tells how the answer was taken.
    run.type(std::string(answer) + "\r");
    EXPECT_FALSE(run.run());
    expectScreen(run.model(), showsPage ? testing::instructionsPage()
                                        : testing::mainMenu(AdapterKind::Monochrome));
  }
}

TEST(TitleSequenceTest, TheInstructionsPageInColour11WaitsForEnterAlone) {
  for (const bool enter : {false, true}) {
    FlowRun run;
    run.storeConfiguration(" 3 \r\n");
    // The part up to the Enter answers the question; "x 9" and the keys pressed after it are left
    // for the page.
    run.type("y\rx 9");
    for (auto code : {keys::Up, keys::F1}) run.device.press(keys::extendedKey(code));
    run.device.press(keys::characterKey(keys::kEscape));
    // Both runs press the same other keys first, so the Enter alone accounts for the different
    // final screen.
    if (enter) run.type("\r");
    EXPECT_FALSE(run.run());
    if (!enter) {
      expectScreen(run.model(), testing::instructionsPage());
      expectForegrounds(run.model(), 1, 29, std::vector<int>(20, 11));
      expectForegrounds(run.model(), 15, 1, std::vector<int>(39, 11));
    } else {
      expectScreen(run.model(), testing::mainMenu(AdapterKind::EgaVga));
    }
  }
}

TEST(CreditsTextTest, TheTextsLeftToUsFitTheirPlaces) {
  EXPECT_EQ(credits::kNoticeLine.size(), 29U);
  EXPECT_EQ(credits::kProgrammer.size(), 12U);
  EXPECT_EQ(credits::kBetaTesters.size(), 43U);
  EXPECT_TRUE(credits::kBetaTesters.starts_with("BETA TESTERS: "));
  for (const auto text : {credits::kNoticeLine, credits::kProgrammer, credits::kBetaTesters}) {
    // Accepts codes 32 to 126. A byte of a multi-byte character fails whether char is signed or
    // not, being either negative or above 127, so the sizes checked above are also widths in
    // columns.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 127; }))
        << text;
  }
}

}  // namespace
}  // namespace twq
