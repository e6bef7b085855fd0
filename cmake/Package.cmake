# SPDX-License-Identifier: MIT
# `cpack` (or the target `package`) makes a Debian package of the install:
# its run-time dependencies found by dpkg-shlibdeps from the libraries the
# program links, the binary stripped, the fields lintian and apt look for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tablewright-quickstep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TWQ_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiplication tutor on a recreated 80-column PC screen")
set(CPACK_PACKAGE_DESCRIPTION
    "A multiplication tutor for one learner at a keyboard. It recreates a
full-screen tutor written for an 80-column PC screen, in the three display
kinds that program knew: a monochrome text screen, a two-colour CGA graphics
screen and a sixteen-colour EGA/VGA graphics screen; it runs full screen in a
window of its own, or in a text terminal.
.
Three levels of drills: products of two numbers from 1 to 8 typed as a line,
two numbers from 10 to 19 multiplied the long way digit by digit, and a
number up to 100 times a digit. Every problem allows three tries, and a table
of the results ends the run.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not games: that section asks for the program in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TWQ_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TWQ_HOMEPAGE}")
# The terminal's libraries are what the package depends on; the window's
# module's (SDL and the desktop's stack under it) what it recommends, which
# apt installs by default and `apt-get install --no-install-recommends`
# leaves out for a machine with no desktop. dpkg-shlibdeps finds both, each
# package once, from the binaries of this build, as cpack starts (below).
# On Wayland the window draws its own title bar through libdecor, whose
# plugin SDL's package only recommends.
set(twq_window_recommends libdecor-0-plugin-1-cairo)
find_program(TWQ_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
set(twq_shlibdeps_folder ${PROJECT_BINARY_DIR}/package-dependencies)
# dpkg-shlibdeps reads a package's control file, which is none here.
file(WRITE ${twq_shlibdeps_folder}/debian/control "")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Installed with the prefix /usr into a staging folder given as DESTDIR,
# so that what the install writes into files (the manual's paths) is the
# package's prefix, not the staging folder's.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
# The install's files, then those only a Debian package carries (and the
# folders' permissions; see cmake/Install.cmake).
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
                                 "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
# What cpack reads as it starts: the archives' times, the release's (from
# SOURCE_DATE_EPOCH, unless the builder set it), and the dependencies, from
# the binaries as built (dpkg-shlibdeps' warning that they are not yet in a
# package's folder is left unsaid).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_settings.cmake)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package_settings.cmake.in
     CONTENT [[if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @TWQ_SOURCE_DATE_EPOCH@)
endif()
execute_process(
  COMMAND "@TWQ_DPKG_SHLIBDEPS@" -O -dDepends "$<TARGET_FILE:tablewright-quickstep>"
          -dRecommends "$<TARGET_FILE:twq_window_module>"
  WORKING_DIRECTORY "@twq_shlibdeps_folder@"
  OUTPUT_VARIABLE twq_fields ERROR_VARIABLE twq_warnings COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "shlibs:Depends=([^\n]*)" twq_match "${twq_fields}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
string(REGEX MATCH "shlibs:Recommends=([^\n]*)" twq_match "${twq_fields}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}, @twq_window_recommends@")
]] @ONLY)
file(GENERATE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
     INPUT ${PROJECT_BINARY_DIR}/package_settings.cmake.in)
# The archive's own member modes, whatever the builder's umask.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageModes.cmake)
include(CPack)
