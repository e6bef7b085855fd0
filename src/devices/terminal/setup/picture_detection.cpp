// SPDX-License-Identifier: MIT
#include "devices/terminal/setup/picture_detection.h"

#include <chafa.h>
#include <sys/ioctl.h>

#include "screen/screen_model.h"

extern char** environ;

namespace twq {
namespace {

// Smaller cells than the EgaVga screen's would lose whole rows and columns
// of its pixels (an "m" would turn into an "n"); block art with the printed
// text in the terminal's own font reads better then.
constexpr CellPixels kSmallestCell{kCellWidth, 14};

constexpr std::string_view kCellSizeQuery = "\x1b[16t";
// XTSMGRAPHICS, reading the sixel geometry now in force: the window's
// area, up to the terminal's own limit. xterm answers only with the third
// parameter there, though reading needs no value.
constexpr std::string_view kSixelLimitQuery = "\x1b[?2;1;0S";
constexpr std::string_view kAttributesQuery = "\x1b[c";

// A one-pixel RGB image, only asked about (a=q), never stored or shown.
std::string kittyQuery() {
  return "\x1b_Gi=" + std::to_string(kKittyQueryImage) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
}

PictureChoice withCell(PictureProtocol protocol, const PictureSettings& settings,
                       const QueryAnswers& answers) {
  const CellPixels cell = settings.windowCell.known() ? settings.windowCell : answers.cell;
  if (protocol == PictureProtocol::Blocks || !cell.known() || cell.width < kSmallestCell.width ||
      cell.height < kSmallestCell.height) {
    return {};
  }
  PictureChoice choice{protocol, cell};
  choice.limit = answers.graphicsLimit;
  return choice;
}

}  // namespace

std::optional<PictureProtocol> protocolNamed(std::string_view name) {
  if (name == "kitty") {
    return PictureProtocol::Kitty;
  }
  if (name == "sixel") {
    return PictureProtocol::Sixel;
  }
  if (name == "iterm2") {
    return PictureProtocol::Iterm2;
  }
  if (name == "blocks") {
    return PictureProtocol::Blocks;
  }
  return std::nullopt;
}

CellPixels windowCellSize(int output) {
  winsize size{};
  if (ioctl(output, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

std::optional<PictureProtocol> pictureProtocolKnownByName() {
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  if (info == nullptr) {
    return std::nullopt;
  }
  std::optional<PictureProtocol> known;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1) != 0) {
    known = PictureProtocol::Kitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE) != 0) {
    known = PictureProtocol::Iterm2;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS) != 0) {
    known = PictureProtocol::Sixel;
  }
  chafa_term_info_unref(info);
  return known;
}

std::string pictureQueries(const PictureSettings& settings) {
  const std::optional<PictureProtocol> set = protocolNamed(settings.graphics);
  if (set == PictureProtocol::Blocks || (set && settings.windowCell.known())) {
    return {};
  }
  if (set) {
    return std::string(kCellSizeQuery) + std::string(kAttributesQuery);
  }
  return (settings.multiplexer ? "" : kittyQuery()) + std::string(kCellSizeQuery) +
         std::string(kSixelLimitQuery) + std::string(kAttributesQuery);
}

PictureChoice decidePicture(const PictureSettings& settings, const QueryAnswers& answers) {
  if (const std::optional<PictureProtocol> set = protocolNamed(settings.graphics)) {
    return withCell(*set, settings, answers);
  }
  // A multiplexer draws sixels itself where it can; other images would
  // have to be passed to the terminal outside, which it does not do.
  if (settings.multiplexer) {
    return withCell(answers.sixel ? PictureProtocol::Sixel : PictureProtocol::Blocks, settings,
                    answers);
  }
  if (answers.kitty) {
    return withCell(PictureProtocol::Kitty, settings, answers);
  }
  if (answers.sixel) {
    return withCell(PictureProtocol::Sixel, settings, answers);
  }
  if (settings.knownByName == PictureProtocol::Iterm2 ||
      (!answers.attributesArrived && settings.knownByName)) {
    return withCell(*settings.knownByName, settings, answers);
  }
  return {};
}

}  // namespace twq
