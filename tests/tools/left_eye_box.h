// SPDX-License-Identifier: MIT
// The icon tests' look for an eye: the box around the pixels of the icon's
// left half that the test takes for the eye's.
#pragma once

#include <algorithm>

namespace twq {

struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;  // none found while right < left
  int bottom = -1;
};

// Over the rows [0, rows) of the left half of a size x size icon.
template <typename IsEye>
PixelBox leftEyeBox(int size, int rows, IsEye isEye) {
  PixelBox box{size, size, -1, -1};
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < size / 2; ++x) {
      if (isEye(x, y)) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
    }
  }
  return box;
}

}  // namespace twq
