// SPDX-License-Identifier: MIT
#include "devices/window/picture_placement.h"

namespace twq {
namespace {

// On the processor there is no texture size limit; the pre-scale is only a
// sampling rule.
constexpr PixelSize kNoLimit{1 << 20, 1 << 20};

}  // namespace

// Compares with the sizes of the last call, so it can be asked before every frame: the scaler is
// rebuilt only when one differs.
bool PicturePlacement::fit(PixelSize output, PixelSize source) {
  if (output == output_ && source == scaler_.source()) {
    return false;
  }
  output_ = output;
  place_ = letterbox(output);
  const PixelSize place{place_.width, place_.height};
  scaler_ = PictureScaler(source, place, preScale(source, place, kNoLimit));
  return true;
}

PixelRect PicturePlacement::drawn(const PixelRect& changed, bool whole) const {
  if (place_.width <= 0 || place_.height <= 0) {
    return {};
  }
  const PixelRect rect =
      whole ? PixelRect{0, 0, place_.width, place_.height} : scaler_.placeRectOf(changed);
  // A rectangle with either side empty becomes all zeros, so testing the width alone is enough: 5
  // x 0 would otherwise pass as drawable.
  return rect.width > 0 && rect.height > 0 ? rect : PixelRect{};
}

void PicturePlacement::scale(const Picture& picture, const PixelRect& rect,
                             std::vector<std::uint32_t>& pixels) const {
  // Rows are packed without padding, so 10 x 4 takes 40 pixels and the stride is the width.
  pixels.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  scaler_.scale(picture, rect, pixels.data(), rect.width);
}

}  // namespace twq
