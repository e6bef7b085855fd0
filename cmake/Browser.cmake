# SPDX-License-Identifier: MIT
# The tutor as a web page: the browser device, the program compiled to
# WebAssembly, and the page beside them in site/, ready for any static host.

find_program(TWQ_NODE NAMES node nodejs REQUIRED)
# Emscripten's linker runs scripts that need Debian's acorn, which a node
# other than Debian's own does not look for.
set(TWQ_NODE_MODULES "/usr/share/nodejs" CACHE PATH "Where Debian's node-acorn is")
find_program(TWQ_TERSER terser REQUIRED)
find_program(TWQ_ESBUILD esbuild REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${TWQ_NODE_MODULES}")
# The tests keep every screen a run waited at, more than the first 16 MB.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

twq_library(twq_browser src/devices/browser/browser_device.cpp src/devices/browser/browser_canvas.cpp
            src/devices/browser/browser_beep.cpp src/devices/browser/browser_files.cpp
            src/devices/browser/screen_reader_text.cpp src/devices/browser/browser_progress_hooks.cpp
            src/devices/browser/browser_learner.cpp)
target_link_libraries(twq_browser PUBLIC twq_screen twq_picture twq_browser_keys
                                          twq_browser_progress twq_browser_reading)

set(TWQ_SITE_DIR ${PROJECT_BINARY_DIR}/site)
add_executable(tablewright-quickstep src/browser_main.cpp)
target_link_libraries(tablewright-quickstep PRIVATE twq_screens twq_browser twq_warnings)
set_target_properties(tablewright-quickstep PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TWQ_SITE_DIR})
target_compile_options(tablewright-quickstep PRIVATE -flto)
target_link_options(
  tablewright-quickstep PRIVATE
  -flto
  # The waits of the program suspend it into the browser's event loop.
  # Asyncify instruments each function that may be on the stack then, and
  # counts every call through a pointer as one that may suspend: with
  # Emscripten's exceptions nearly every call goes through one (invoke_*).
  # The page's waits are reached from its own code alone: the libraries
  # (C++'s, the exceptions' runtime) never call back into code that waits,
  # as nothing that waits is called through std::function, a visitor, a
  # container's element or a stream. Nor do these of the program's own,
  # which call nothing that waits: its computations (numbers, the picture's
  # scaling, the progress report), printing and drawing on the screen, the
  # device's drawing, and the file calls but closing and renaming, which
  # store the kept files.
  # page-never-waits.txt names them (one pattern a line, * for any text); a
  # function it leaves out is only instrumented for nothing, one it names
  # wrongly breaks the page at its first wait there.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/cmake/page-never-waits.txt
  -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_twq_screen_text','_twq_time_of_day','_twq_redraw','_twq_progress','_twq_results_log','_twq_problems_log','_twq_progress_page']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  # What index.html and start.js hand the program; nothing else is looked
  # for on Module.
  "-sINCOMING_MODULE_JS_API=['printErr','instantiateWasm','onAbort']"
  # Emscripten's small allocator, 8 KB smaller than dlmalloc; the page
  # allocates little, and its key-to-repaint time held (BENCHMARKS.md).
  -sMALLOC=emmalloc)

set_property(TARGET tablewright-quickstep APPEND PROPERTY LINK_DEPENDS
                                                  ${PROJECT_SOURCE_DIR}/cmake/page-never-waits.txt)

# Both files the program is made of go through one more pass for size:
# binaryen's optimiser once more over the whole module, and terser over the
# script, whose names Emscripten leaves as they are written. Module is the
# name the page shares with the script.
find_program(TWQ_WASM_OPT wasm-opt REQUIRED)
add_custom_command(
  TARGET tablewright-quickstep POST_BUILD
  # The features Emscripten's own pass allows, which every browser runs.
  COMMAND ${TWQ_WASM_OPT} -Oz --mvp-features --enable-mutable-globals
          ${TWQ_SITE_DIR}/tablewright-quickstep.wasm -o ${TWQ_SITE_DIR}/tablewright-quickstep.wasm
  COMMAND ${CMAKE_COMMAND} -E env "NODE_PATH=${TWQ_NODE_MODULES}" ${TWQ_TERSER}
          ${TWQ_SITE_DIR}/tablewright-quickstep.js --compress --mangle toplevel,reserved=[Module]
          --output ${TWQ_SITE_DIR}/tablewright-quickstep.js
  VERBATIM)

# The page's own files: its scripts minified like the program's and its
# stylesheets by esbuild, the rest copied again whenever they change (CMake
# watches them).
set(twq_web_files index.html take-over.html start.js manifest.json keys.js keypad.js keypad.css
                  progress.js progress.css)
foreach(file IN LISTS twq_web_files)
  if(file MATCHES "\\.js$")
    add_custom_command(
      OUTPUT ${TWQ_SITE_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E env "NODE_PATH=${TWQ_NODE_MODULES}" ${TWQ_TERSER}
              ${PROJECT_SOURCE_DIR}/web/${file} --compress --mangle --output ${TWQ_SITE_DIR}/${file}
      DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
      COMMENT "Minifying ${file}"
      VERBATIM)
  elseif(file MATCHES "\\.css$")
    add_custom_command(
      OUTPUT ${TWQ_SITE_DIR}/${file}
      COMMAND ${TWQ_ESBUILD} ${PROJECT_SOURCE_DIR}/web/${file} --minify --log-level=warning
              --outfile=${TWQ_SITE_DIR}/${file}
      DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
      COMMENT "Minifying ${file}"
      VERBATIM)
  else()
    configure_file(web/${file} ${TWQ_SITE_DIR}/${file} COPYONLY)
  endif()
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
set(twq_site_files ${twq_web_files} tablewright-quickstep.js tablewright-quickstep.wasm icon-192.png
                   icon-512.png icon.svg)
set(twq_kept_files ${twq_site_files})
list(TRANSFORM twq_kept_files REPLACE "^index\\.html$" "./")
list(REMOVE_ITEM twq_kept_files icon-192.png icon-512.png)
list(TRANSFORM twq_web_files PREPEND ${TWQ_SITE_DIR}/ OUTPUT_VARIABLE twq_web_copies)
add_custom_command(
  OUTPUT ${TWQ_SITE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${TWQ_SITE_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
          "-DHASHED=${twq_site_files}" "-DKEPT=${twq_kept_files}"
          -P ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake
  DEPENDS tablewright-quickstep ${twq_page_icons} ${PROJECT_SOURCE_DIR}/web/service-worker.js
          ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake ${twq_web_copies}
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_custom_target(twq_page ALL DEPENDS ${TWQ_SITE_DIR}/service-worker.js)
