// SPDX-License-Identifier: MIT
// Writes the tutor's icon, the smiling face of its level-1 feedback as the
// program itself draws it, into an icon theme's folders:
//   icongen THEME_DIRECTORY NAME SIZE...
// gives THEME_DIRECTORY/SIZExSIZE/apps/NAME.png for every size and
// THEME_DIRECTORY/scalable/apps/NAME.svg.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "face_icon.h"

namespace {

bool writePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "icongen: %s: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

std::filesystem::path iconPath(const std::filesystem::path& theme, const std::string& size,
                               const std::string& file) {
  const std::filesystem::path folder = theme / size / "apps";
  std::filesystem::create_directories(folder);
  return folder / file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icongen THEME_DIRECTORY NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path theme = argv[1];
  const std::string name = argv[2];
  const twq::Picture screen = twq::drawSmilingFace();
  const twq::FaceCutout face = twq::cutOutFace(screen);
  for (int argument = 3; argument < argc; ++argument) {
    const int size = std::stoi(argv[argument]);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!writePng(iconPath(theme, folder, name + ".png"), twq::themeIcon(screen, face, size),
                  size)) {
      return 1;
    }
  }
  std::ofstream svg(iconPath(theme, "scalable", name + ".svg"));
  svg << twq::faceSvg(screen, face);
  return svg.good() ? 0 : 1;
}
