// SPDX-License-Identifier: MIT
// The tutor's icon: the smiling face of the level-1 feedback, drawn by the
// screen services on the EgaVga screen, cut out square and shown round, as
// the 4:3 screen shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/picture/picture.h"

namespace twq {

// The EgaVga screen of a right answer, as its 640x350 picture.
Picture drawSmilingFace();

struct FaceCutout {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // One flag per pixel of the picture: part of the face (not the black
  // screen around it, reached from the picture's edge).
  std::vector<bool> opaque;
};

FaceCutout cutOutFace(const Picture& screen);

// A square icon of size x size pixels, 8-bit RGBA, row-major, the face
// filling it but for a narrow margin; each pixel the average of the screen
// area it covers.
std::vector<std::uint8_t> faceIcon(const Picture& screen, const FaceCutout& face, int size);

// The icon of a size of the icon theme: drawn pixel-fitted where the size
// is small (pixel_fitted_face.h), scaled down from the screen otherwise.
std::vector<std::uint8_t> themeIcon(const Picture& screen, const FaceCutout& face, int size);

// The same face as an SVG of the screen's own pixels, rows merged into
// rectangles, for the scalable size of an icon theme.
std::string faceSvg(const Picture& screen, const FaceCutout& face);

}  // namespace twq
