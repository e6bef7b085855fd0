# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix, in the places GNUInstallDirs
# names: the program, its menu entry and software-centre description, the
# icon in every size of the hicolor theme, the manual page and the package's
# documents. cmake/Package.cmake makes a Debian package of the same files.
# A web build has no system to install into.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

set(TWQ_HOMEPAGE "https://tablewright-quickstep.invalid"
    CACHE STRING "The tutor's home on the web, named by its package and software-centre entry")
set(TWQ_SCREENSHOTS_URL "${TWQ_HOMEPAGE}/docs/screenshots"
    CACHE STRING "Where the web serves the files of docs/screenshots")

# AppStream names a component by its home's domain reversed, with
# underscores for hyphens, and the program's own part.
string(REGEX REPLACE "^[a-z]+://([^/:]+).*$" "\\1" twq_host "${TWQ_HOMEPAGE}")
string(REPLACE "." ";" twq_labels "${twq_host}")
list(REVERSE twq_labels)
list(JOIN twq_labels "." twq_reversed_host)
string(REPLACE "-" "_" twq_reversed_host "${twq_reversed_host}")
set(TWQ_APPSTREAM_ID "${twq_reversed_host}.tutor")

set(TWQ_DESKTOP_ENTRY ${PROJECT_SOURCE_DIR}/data/tablewright-quickstep.desktop)
set(TWQ_METAINFO ${PROJECT_BINARY_DIR}/data/${TWQ_APPSTREAM_ID}.metainfo.xml)
include(cmake/Release.cmake)
configure_file(data/tablewright-quickstep.metainfo.xml.in ${TWQ_METAINFO} @ONLY)

# Whatever the build writes with a time in it (the manual's date, the
# package's archives) carries the release's, so that two builds of one
# release give the same bytes: the builder's SOURCE_DATE_EPOCH, or noon of
# the release day, which the changelog names too.
execute_process(COMMAND date -u -R -d "${TWQ_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TWQ_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TWQ_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND date -u -d "${TWQ_RELEASE_DATE} 12:00" +%s
                  OUTPUT_VARIABLE TWQ_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

# The changelog of the package's documents, in Debian's format, compressed.
set(twq_changelog ${PROJECT_BINARY_DIR}/data/changelog)
configure_file(data/changelog.in ${twq_changelog} @ONLY)
add_custom_command(
  OUTPUT ${twq_changelog}.gz
  COMMAND sh -c "gzip -9n < '${twq_changelog}' > '${twq_changelog}.gz'"
  DEPENDS ${twq_changelog}
  VERBATIM)
add_custom_target(twq_changelog ALL DEPENDS ${twq_changelog}.gz)

include(cmake/Manual.cmake)

set(twq_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tablewright-quickstep)
install(TARGETS tablewright-quickstep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window's module, in the program's own library folder: no other
# program links it. Not executable by itself, as Debian wants of a shared
# object.
install(TARGETS twq_window_module LIBRARY DESTINATION ${TWQ_WINDOW_MODULE_INSTALL_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# A stripped install (the package's, or `cmake --install --strip`) also
# drops the compilers' comments, as Debian's own packages do.
install(CODE "set(twq_strip \"${CMAKE_STRIP}\")
set(twq_binaries \"${CMAKE_INSTALL_BINDIR}/tablewright-quickstep\"
    \"${TWQ_WINDOW_MODULE_INSTALL_DIR}/$<TARGET_FILE_NAME:twq_window_module>\")")
install(
  CODE [[
if(CMAKE_INSTALL_DO_STRIP)
  foreach(twq_binary IN LISTS twq_binaries)
    if(NOT IS_ABSOLUTE "${twq_binary}")
      set(twq_binary "${CMAKE_INSTALL_PREFIX}/${twq_binary}")
    endif()
    execute_process(COMMAND "${twq_strip}" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${twq_binary}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
]])
install(FILES ${TWQ_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TWQ_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TWQ_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(SCRIPT ${TWQ_MANUAL_INSTALL_SCRIPT})
install(FILES data/copyright DESTINATION ${twq_doc_dir})
# What only a Debian package carries: the changelog in Debian's format and
# what lintian is told about the package, each with its reason. Left out of
# `cmake --install`; cmake/Package.cmake installs them into the package.
install(FILES ${twq_changelog}.gz DESTINATION ${twq_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tablewright-quickstep COMPONENT debian EXCLUDE_FROM_ALL)
# Last, every folder of the package's staging tree opened to all: install
# makes the folders it needs with the builder's umask (CMake's default
# folder permissions are masked by it too), and a builder's 077 would hide
# the documents from everyone but root. An install of one's own keeps the
# installer's umask.
install(
  CODE [[
if("$ENV{DESTDIR}" STREQUAL "")
  message(FATAL_ERROR "The component debian is installed into a package's staging folder, DESTDIR")
endif()
file(GLOB_RECURSE twq_staged LIST_DIRECTORIES true "$ENV{DESTDIR}/*")
set(twq_folders "$ENV{DESTDIR}")
foreach(path IN LISTS twq_staged)
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    list(APPEND twq_folders "${path}")
  endif()
endforeach()
file(CHMOD ${twq_folders} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
]]
  COMPONENT debian EXCLUDE_FROM_ALL)

include(cmake/Package.cmake)
