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
            src/devices/browser/browser_progress_hooks.cpp)
target_link_libraries(twq_browser PUBLIC twq_screen twq_picture twq_browser_keys
                                          twq_browser_progress)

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

# Copied again whenever the page changes (CMake watches the file).
configure_file(web/index.html ${TWQ_SITE_DIR}/index.html COPYONLY)
foreach(file keys.js keypad.js keypad.css progress.js progress.css)
  configure_file(web/${file} ${TWQ_SITE_DIR}/${file} COPYONLY)
endforeach()
