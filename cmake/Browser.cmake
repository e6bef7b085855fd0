# SPDX-License-Identifier: MIT
# The tutor as a web page: the browser device, the program compiled to
# WebAssembly, and the page beside them in site/, ready for any static host.

find_program(TWQ_NODE NAMES node nodejs REQUIRED)
# Emscripten's linker runs scripts that need Debian's acorn, which a node
# other than Debian's own does not look for.
set(TWQ_NODE_MODULES "/usr/share/nodejs" CACHE PATH "Where Debian's node-acorn is")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${TWQ_NODE_MODULES}")
# The tests keep every screen a run waited at, more than the first 16 MB.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

twq_library(twq_browser src/devices/browser/browser_device.cpp src/devices/browser/browser_canvas.cpp
            src/devices/browser/browser_beep.cpp src/devices/browser/browser_files.cpp
            src/devices/browser/screen_reader_text.cpp src/devices/browser/browser_progress_hooks.cpp)
target_link_libraries(twq_browser PUBLIC twq_screen twq_picture twq_browser_keys
                                          twq_browser_progress twq_browser_reading)

set(TWQ_SITE_DIR ${PROJECT_BINARY_DIR}/site)
add_executable(tablewright-quickstep src/browser_main.cpp)
target_link_libraries(tablewright-quickstep PRIVATE twq_screens twq_browser twq_warnings)
set_target_properties(tablewright-quickstep PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TWQ_SITE_DIR})
target_link_options(
  tablewright-quickstep PRIVATE
  # The waits of the program suspend it into the browser's event loop.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_twq_screen_text','_twq_time_of_day','_twq_redraw','_twq_progress','_twq_results_log']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']")

# Copied again whenever they change (CMake watches the files).
foreach(file IN ITEMS index.html take-over.html start.js manifest.json keys.js keypad.js keypad.css
                      progress.js progress.css)
  configure_file(web/${file} ${TWQ_SITE_DIR}/${file} COPYONLY)
endforeach()

# The icon of the installed page and of its tab: the program's own icon,
# drawn by the icon tool of a native build (scripts/build-web.sh builds one).
set(TWQ_HOST_ICONGEN "" CACHE FILEPATH "twq_icongen built for the build machine")
if(NOT EXISTS "${TWQ_HOST_ICONGEN}")
  message(FATAL_ERROR "the page needs -DTWQ_HOST_ICONGEN=<twq_icongen of a native build>")
endif()
set(twq_page_icons ${TWQ_SITE_DIR}/icon-192.png ${TWQ_SITE_DIR}/icon-512.png ${TWQ_SITE_DIR}/icon.svg)
set(twq_drawn ${PROJECT_BINARY_DIR}/page-icons)
add_custom_command(
  OUTPUT ${twq_page_icons}
  COMMAND ${TWQ_HOST_ICONGEN} ${twq_drawn} icon 192 512
  COMMAND ${CMAKE_COMMAND} -E copy ${twq_drawn}/192x192/apps/icon.png ${TWQ_SITE_DIR}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${twq_drawn}/512x512/apps/icon.png ${TWQ_SITE_DIR}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${twq_drawn}/scalable/apps/icon.svg ${TWQ_SITE_DIR}/icon.svg
  DEPENDS ${TWQ_HOST_ICONGEN}
  COMMENT "Drawing the page's icons"
  VERBATIM)

# The service worker, written last: its cache is named after every other
# file of the site. It keeps what a visit without a network needs; the
# large icons only serve installing, which needs the network anyway.
set(twq_site_files index.html take-over.html start.js manifest.json keys.js keypad.js keypad.css
                   progress.js progress.css tablewright-quickstep.js tablewright-quickstep.wasm
                   icon-192.png icon-512.png icon.svg)
set(twq_kept_files ./ take-over.html start.js manifest.json keys.js keypad.js keypad.css progress.js
                   progress.css tablewright-quickstep.js tablewright-quickstep.wasm icon.svg)
add_custom_command(
  OUTPUT ${TWQ_SITE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${TWQ_SITE_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
          "-DHASHED=${twq_site_files}" "-DKEPT=${twq_kept_files}"
          -P ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake
  DEPENDS tablewright-quickstep ${twq_page_icons} ${PROJECT_SOURCE_DIR}/web/service-worker.js
          ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake ${TWQ_SITE_DIR}/index.html
          ${TWQ_SITE_DIR}/take-over.html ${TWQ_SITE_DIR}/start.js ${TWQ_SITE_DIR}/manifest.json
          ${TWQ_SITE_DIR}/keys.js ${TWQ_SITE_DIR}/keypad.js ${TWQ_SITE_DIR}/keypad.css ${TWQ_SITE_DIR}/progress.js
          ${TWQ_SITE_DIR}/progress.css
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_custom_target(twq_page ALL DEPENDS ${TWQ_SITE_DIR}/service-worker.js)
