// SPDX-License-Identifier: MIT
#include "drills/answer_feedback.h"

#include <optional>
#include <string_view>

namespace twq {
namespace {

constexpr int kLastTry = 3;

// The face is one circle at the mode's own aspect, round on the 4:3 screen.
constexpr int kFaceCentreX = 260;
constexpr int kFaceCentreY = 110;
constexpr int kFaceRadius = 145;
constexpr int kOutlineColour = 1;
constexpr int kFaceFillColour = 14;

constexpr std::string_view kEye = "( O )";
constexpr int kLeftEyeColumn = 26;
constexpr int kRightEyeColumn = 36;

// The mouth is the lower half of an ellipse for a smile, the upper half for
// a frown; angles in radians counter-clockwise from the right, the aspect
// the ratio of the vertical radius to the horizontal one.
struct Mouth {
  int centreX;
  int centreY;
  int radius;
  float startAngle;
  float endAngle;
  float aspect;
};

constexpr Mouth kEgaVgaSmile{260, 150, 60, 3.21F, 6.2F, 0.5F};
constexpr Mouth kEgaVgaFrown{260, 160, 50, 0.3F, 2.9F, 0.4F};
constexpr Mouth kCgaSmile{260, 115, 60, 3.2F, 6.2F, 0.5F};
constexpr Mouth kCgaFrown{260, 160, 60, 0.3F, 2.9F, 0.4F};

// Left in force: the drill's next problem screens show in cyan on black.
constexpr int kEgaVgaTextColour = 3;
constexpr int kEgaVgaBackground = 0;

constexpr int kEgaVgaRightPause = 2500;
// Long enough to read the product that a third wrong answer shows.
constexpr int kGraphicsWrongPause = 5550;
constexpr int kCgaRightPause = 4000;
constexpr int kMonochromePause = 4500;

void drawOutline(ScreenServices& screen) {
  screen.drawArc(kFaceCentreX, kFaceCentreY, kFaceRadius, kOutlineColour);
}

void printEyes(ScreenServices& screen, int row) {
  screen.locate(row, kLeftEyeColumn);
  screen.printText(kEye, PrintEnding::EndLine);
  screen.locate(row, kRightEyeColumn);
  screen.printText(kEye, PrintEnding::EndLine);
}

void drawMouth(ScreenServices& screen, const Mouth& mouth, std::optional<int> colour) {
  screen.drawArc(mouth.centreX, mouth.centreY, mouth.radius, colour, mouth.startAngle,
                 mouth.endAngle, mouth.aspect);
}

void showEgaVgaFace(ScreenServices& screen, bool right, int tryNumber, float product) {
  drawOutline(screen);
  screen.floodFill(kFaceCentreX, kFaceCentreY, kFaceFillColour, kOutlineColour);
  // Printed after the fill, the eyes stand in black boxes on the face.
  printEyes(screen, 5);
  screen.setColor(kEgaVgaTextColour, kEgaVgaBackground);
  if (right) {
    drawMouth(screen, kEgaVgaSmile, kOutlineColour);
    screen.pause(kEgaVgaRightPause);
    return;
  }
  drawMouth(screen, kEgaVgaFrown, kOutlineColour);
  if (tryNumber == kLastTry) {
    screen.printText("The correct answer is ", PrintEnding::Stay);
    screen.printNumber(product, PrintEnding::EndLine);
  }
  screen.pause(kGraphicsWrongPause);
}

void showCgaFace(ScreenServices& screen, bool right) {
  drawOutline(screen);
  printEyes(screen, 11);
  drawMouth(screen, right ? kCgaSmile : kCgaFrown, std::nullopt);
  screen.pause(right ? kCgaRightPause : kGraphicsWrongPause);
}

void showMonochromeMessage(ScreenServices& screen, bool right) {
  if (right) {
    screen.locate(12, 15);
    screen.printText(" You got it correct! ", PrintEnding::EndLine);
  } else {
    screen.locate(12, 25);
    screen.printText(" You got it wrong! ", PrintEnding::EndLine);
  }
  screen.pause(kMonochromePause);
}

}  // namespace

void showAnswerFeedback(ScreenServices& screen, AdapterKind adapter, bool right, int tryNumber,
                        float product) {
  screen.clearScreen();
  switch (adapter) {
    case AdapterKind::EgaVga: showEgaVgaFace(screen, right, tryNumber, product); break;
    case AdapterKind::Cga: showCgaFace(screen, right); break;
    case AdapterKind::Monochrome:
    // Before a kind is chosen the screen is the text screen of the start.
    case AdapterKind::NotChosen: showMonochromeMessage(screen, right); break;
  }
}

}  // namespace twq
