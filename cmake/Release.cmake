# SPDX-License-Identifier: MIT
# The release: its version (project()) and its day (TWQ_RELEASE_DATE) stand
# in CMakeLists.txt alone, and NEWS tells what changed in it. The first
# section of NEWS must be this release's, "Tablewright-Quickstep VERSION,
# DATE", so that a version raised without its news (or news without its
# version) stops the configuration. Its items, "* " and the lines indented
# under it, go into the Debian changelog (TWQ_RELEASE_CHANGES) and the
# software centre's description of the release (TWQ_RELEASE_CHANGES_XML).
# CMake's lists are strings split at semicolons, so the news's own ones
# stand in as a control character until the texts are written.
file(READ ${PROJECT_SOURCE_DIR}/NEWS twq_news)
string(ASCII 31 twq_semicolon)
string(REPLACE ";" "${twq_semicolon}" twq_news "${twq_news}")
string(REPLACE "\n" ";" twq_news_lines "${twq_news}")
list(GET twq_news_lines 0 twq_news_heading)
set(twq_wanted_heading "Tablewright-Quickstep ${PROJECT_VERSION}, ${TWQ_RELEASE_DATE}")
if(NOT twq_news_heading STREQUAL twq_wanted_heading)
  message(FATAL_ERROR "NEWS begins \"${twq_news_heading}\", and the release is "
                      "\"${twq_wanted_heading}\": write the release's news, or raise "
                      "project(VERSION) and TWQ_RELEASE_DATE with them")
endif()

# The items of the first section, each one line.
set(twq_items)
set(twq_item "")
list(SUBLIST twq_news_lines 1 -1 twq_news_lines)
foreach(line IN LISTS twq_news_lines)
  if(line MATCHES "^Tablewright-Quickstep ")
    break()
  elseif(line MATCHES "^\\* (.*)$")
    if(twq_item)
      list(APPEND twq_items "${twq_item}")
    endif()
    set(twq_item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  +(.*)$")
    string(APPEND twq_item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(twq_item)
  list(APPEND twq_items "${twq_item}")
endif()
if(NOT twq_items)
  message(FATAL_ERROR "NEWS tells no change of ${PROJECT_VERSION} (items begin with \"* \")")
endif()

set(TWQ_RELEASE_CHANGES "")
set(TWQ_RELEASE_CHANGES_XML "")
foreach(item IN LISTS twq_items)
  # Debian's changelog: "  * " and the rest wrapped at 76 columns.
  string(REGEX MATCHALL "[^ ]+" words "${item}")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 76)
      string(APPEND TWQ_RELEASE_CHANGES "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  string(APPEND TWQ_RELEASE_CHANGES "${line}\n")
  string(REPLACE "&" "&amp;" item "${item}")
  string(REPLACE "<" "&lt;" item "${item}")
  string(REPLACE ">" "&gt;" item "${item}")
  string(APPEND TWQ_RELEASE_CHANGES_XML "          <li>${item}</li>\n")
endforeach()
string(REPLACE "${twq_semicolon}" ";" TWQ_RELEASE_CHANGES "${TWQ_RELEASE_CHANGES}")
string(REPLACE "${twq_semicolon}" ";" TWQ_RELEASE_CHANGES_XML "${TWQ_RELEASE_CHANGES_XML}")
string(STRIP "${TWQ_RELEASE_CHANGES}" TWQ_RELEASE_CHANGES)
string(PREPEND TWQ_RELEASE_CHANGES "  ")
string(STRIP "${TWQ_RELEASE_CHANGES_XML}" TWQ_RELEASE_CHANGES_XML)

# `cmake --build build --target dist`: the source tarball of the commit at
# hand, tablewright-quickstep-VERSION.tar.gz in the build folder. Its bytes
# depend on the commit alone (git archive dates every entry by the commit
# and owns it by root; the modes are set here rather than by the
# committer's tar.umask; gzip records no name or time), so that any clone
# of a release gives the same tarball. Changes not committed are not in it.
set(TWQ_DIST_NAME tablewright-quickstep-${PROJECT_VERSION})
set(TWQ_DIST ${PROJECT_BINARY_DIR}/${TWQ_DIST_NAME}.tar.gz)
add_custom_target(
  dist
  COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR} -D TARBALL=${TWQ_DIST}
          -D PREFIX=${TWQ_DIST_NAME} -P ${PROJECT_SOURCE_DIR}/cmake/Dist.cmake
  COMMENT "Writing ${TWQ_DIST_NAME}.tar.gz"
  VERBATIM)
