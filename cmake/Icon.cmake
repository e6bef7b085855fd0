# SPDX-License-Identifier: MIT
# The icon is the smiling face of the level-1 feedback, drawn by the screen
# services on a headless screen at build time and written as PNG in every
# size of the icon theme, as an SVG of the screen's own pixels, and as a
# source of the window's own icon, compiled into the window device.
find_package(PNG REQUIRED)

add_library(twq_face_icon STATIC tools/icon/face_icon.cpp tools/icon/pixel_fitted_face.cpp)
target_include_directories(twq_face_icon PUBLIC ${PROJECT_SOURCE_DIR}/tools/icon)
target_link_libraries(twq_face_icon PUBLIC twq_screens twq_headless twq_picture
                                    PRIVATE twq_warnings)

add_executable(twq_icongen tools/icon/icongen.cpp)
target_link_libraries(twq_icongen PRIVATE twq_face_icon PNG::PNG twq_warnings)

set(TWQ_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TWQ_ICON_THEME ${PROJECT_BINARY_DIR}/icons/hicolor)
set(twq_icon_files ${TWQ_ICON_THEME}/scalable/apps/tablewright-quickstep.svg)
foreach(size IN LISTS TWQ_ICON_SIZES)
  list(APPEND twq_icon_files ${TWQ_ICON_THEME}/${size}x${size}/apps/tablewright-quickstep.png)
endforeach()
add_custom_command(
  OUTPUT ${twq_icon_files}
  COMMAND twq_icongen ${TWQ_ICON_THEME} tablewright-quickstep ${TWQ_ICON_SIZES}
  DEPENDS twq_icongen
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(twq_icon ALL DEPENDS ${twq_icon_files})

set(twq_window_icon_source ${PROJECT_BINARY_DIR}/generated/window_icon_data.cpp)
add_custom_command(
  OUTPUT ${twq_window_icon_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND twq_icongen --window-icon ${twq_window_icon_source}
  DEPENDS twq_icongen
  COMMENT "Embedding the window's icon"
  VERBATIM)
add_custom_target(twq_window_icon_source DEPENDS ${twq_window_icon_source})
target_sources(twq_window PRIVATE ${twq_window_icon_source})
add_dependencies(twq_window twq_window_icon_source)
