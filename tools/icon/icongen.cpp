// SPDX-License-Identifier: MIT
// Writes the tutor's icon, the smiling face of its level-1 feedback as the
// program itself draws it, into an icon theme's folders:
//   icongen THEME_DIRECTORY NAME SIZE...
// gives THEME_DIRECTORY/SIZExSIZE/apps/NAME.png for every size and
// THEME_DIRECTORY/scalable/apps/NAME.svg;
//   icongen --window-icon SOURCE
// writes the window's icon (devices/window/window_icon.h) as a C++ source.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "devices/window/window_icon.h"
#include "face_icon.h"

namespace {

// Expects size * size * 4 bytes in rgba, rows from the top with no padding between them.
bool writePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int size) {
  // libpng's simplified API needs the structure zeroed and its version set before the call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  // The first 0 keeps the samples as 8-bit, the second lets libpng work out the row stride from
  // width and format; a zero result means failure, with the reason in image.message.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "icongen: %s: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

// Creates the folder as a side effect, so the caller can open the returned path at once; a folder
// that already exists is left as it is.
std::filesystem::path iconPath(const std::filesystem::path& theme, const std::string& size,
                               const std::string& file) {
  const std::filesystem::path folder = theme / size / "apps";
  std::filesystem::create_directories(folder);
  return folder / file;
}

bool writeWindowIconSource(const std::filesystem::path& path, const twq::Picture& screen,
                           const twq::FaceCutout& face) {
  const std::vector<std::uint8_t> rgba = twq::themeIcon(screen, face, twq::kWindowIconSize);
  std::ofstream source(path);
  source << "// Written by icongen from the face the tutor draws.\n"
            "#include \"devices/window/window_icon.h\"\n\n"
            "namespace twq {\n\n"
            "const std::array<std::uint8_t, static_cast<std::size_t>(kWindowIconSize) *\n"
            "                                   kWindowIconSize * 4>\n"
            "    kWindowIconRgba{\n";
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    // The cast makes the stream print a number, where a std::uint8_t would go out as a character.
    // A line holds 16 values, four RGBA pixels; the comma after the last value is legal in a
    // braced list.
    source << static_cast<int>(rgba[i]) << (i % 16 == 15 ? ",\n" : ", ");
  }
  source << "};\n\n}  // namespace twq\n";
  return source.good();
}

}  // namespace

int main(int argc, char** argv) {
  const twq::Picture screen = twq::drawSmilingFace();
  const twq::FaceCutout face = twq::cutOutFace(screen);
  // Tested before the count below, since this form has only three arguments and would otherwise
  // end in the usage message.
  if (argc == 3 && std::string_view(argv[1]) == "--window-icon") {
    return writeWindowIconSource(argv[2], screen, face) ? 0 : 1;
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: icongen THEME_DIRECTORY NAME SIZE...\n"
                 "       icongen --window-icon SOURCE\n");
    return 2;
  }
  const std::filesystem::path theme = argv[1];
  const std::string name = argv[2];
  for (int argument = 3; argument < argc; ++argument) {
    const int size = std::stoi(argv[argument]);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // The first failure ends the run with 1: icons already written stay, and the SVG is not
    // reached.
    if (!writePng(iconPath(theme, folder, name + ".png"), twq::themeIcon(screen, face, size),
                  size)) {
      return 1;
    }
  }
  std::ofstream svg(iconPath(theme, "scalable", name + ".svg"));
  svg << twq::faceSvg(screen, face);
  return svg.good() ? 0 : 1;
}
