# SPDX-License-Identifier: MIT
# The code page 437 glyphs come from Debian's console fonts (PSF with a
# Unicode table). A small tool built first reads them and writes a source
# with the three glyph tables, so the program reads no font file at run time.

# The Uni2 fonts draw the double box-drawing lines with their single-line
# glyphs and lack a few block elements; the FullGreek fonts of the same
# design fill those in (the tool takes them after the three main fonts).
set(twq_font_names Uni2-VGA8 Uni2-VGA14 Uni2-VGA16 FullGreek-VGA8 FullGreek-VGA14 FullGreek-VGA16)
set(twq_font_files)
foreach(font IN LISTS twq_font_names)
  set(packed ${TWQ_CONSOLE_FONTS}/${font}.psf.gz)
  if(NOT EXISTS ${packed})
    message(FATAL_ERROR "${packed} is missing: install Debian's console-setup-linux package "
                        "(scripts/install-deps.sh does)")
  endif()
  set(unpacked ${PROJECT_BINARY_DIR}/fonts/${font}.psf)
  add_custom_command(
    OUTPUT ${unpacked}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
    COMMAND sh -c "gzip -dc '${packed}' > '${unpacked}'"
    DEPENDS ${packed}
    COMMENT "Unpacking ${font}"
    VERBATIM)
  list(APPEND twq_font_files ${unpacked})
endforeach()

# A cross build cannot run what it compiles: it is handed a generator built
# for the build machine (scripts/build-web.sh builds one).
if(CMAKE_CROSSCOMPILING)
  set(TWQ_HOST_FONTGEN "" CACHE FILEPATH "twq_fontgen built for the build machine")
  if(NOT EXISTS "${TWQ_HOST_FONTGEN}")
    message(FATAL_ERROR "a cross build needs -DTWQ_HOST_FONTGEN=<twq_fontgen of a native build>")
  endif()
  set(twq_fontgen ${TWQ_HOST_FONTGEN})
else()
  add_executable(twq_fontgen tools/fontgen.cpp src/screen/code_page_437.cpp)
  target_include_directories(twq_fontgen PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(twq_fontgen PRIVATE twq_warnings)
  set(twq_fontgen twq_fontgen)
endif()

set(TWQ_FONT_SOURCE ${PROJECT_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${TWQ_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND ${twq_fontgen} ${TWQ_FONT_SOURCE} ${twq_font_files}
  DEPENDS ${twq_fontgen} ${twq_font_files}
  COMMENT "Embedding the code page 437 glyphs"
  VERBATIM)

# One target owns the generated source, so that every library compiling it,
# in any folder, waits for it; with Makefiles, a custom command's output is
# otherwise known only to targets of the folder that defines it.
add_custom_target(twq_font_source DEPENDS ${TWQ_FONT_SOURCE})
