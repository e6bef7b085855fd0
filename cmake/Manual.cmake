# SPDX-License-Identifier: MIT
# The manual page, section 6, written in scdoc and built to roff, dated the
# day of the release rather than of the build.
#
# The page names the installed files where the install puts them, which
# only the install knows: CPack and `cmake --install --prefix` choose the
# prefix after the build. So the page is built with a mark in place of the
# data folder, and the install writes it out with the mark replaced, then
# compressed as Debian keeps manual pages.
find_program(TWQ_SCDOC scdoc)
if(NOT TWQ_SCDOC)
  message(FATAL_ERROR "scdoc is missing: install Debian's scdoc package "
                      "(scripts/install-deps.sh does)")
endif()

set(TWQ_DATADIR_MARK "@TWQ_INSTALLED_DATADIR@")
set(TWQ_LIBDIR_MARK "@TWQ_INSTALLED_LIBDIR@")
set(twq_manual_source ${PROJECT_BINARY_DIR}/man/tablewright-quickstep.6.scd)
set(TWQ_MANUAL ${PROJECT_BINARY_DIR}/man/tablewright-quickstep.6)
configure_file(docs/man/tablewright-quickstep.6.scd.in ${twq_manual_source} @ONLY)
add_custom_command(
  OUTPUT ${TWQ_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TWQ_SOURCE_DATE_EPOCH}
          sh -c "'${TWQ_SCDOC}' < '${twq_manual_source}' > '${TWQ_MANUAL}'"
  DEPENDS ${twq_manual_source}
  COMMENT "Building the manual page"
  VERBATIM)
add_custom_target(twq_manual ALL DEPENDS ${TWQ_MANUAL})

set(TWQ_MANUAL_INSTALL_SCRIPT ${PROJECT_BINARY_DIR}/man/install_manual.cmake)
file(
  CONFIGURE
  OUTPUT ${TWQ_MANUAL_INSTALL_SCRIPT}
  CONTENT
    [[
# Installs the manual page with the data and library folders of this
# install in it.
set(DATADIR "@CMAKE_INSTALL_DATADIR@")
set(LIBDIR "@CMAKE_INSTALL_LIBDIR@")
set(MANDIR "@CMAKE_INSTALL_MANDIR@")
foreach(kind DATADIR LIBDIR MANDIR)
  if(NOT IS_ABSOLUTE "${${kind}}")
    set(${kind} "${CMAKE_INSTALL_PREFIX}/${${kind}}")
  endif()
endforeach()
file(READ "@TWQ_MANUAL@" page)
# A backslash starts an escape in roff; \e prints one.
string(REPLACE "\\" "\\e" datadir "${DATADIR}")
string(REPLACE "\\" "\\e" libdir "${LIBDIR}")
string(REPLACE "@TWQ_DATADIR_MARK@" "${datadir}" page "${page}")
string(REPLACE "@TWQ_LIBDIR_MARK@" "${libdir}" page "${page}")
set(written "@PROJECT_BINARY_DIR@/man/installed/tablewright-quickstep.6")
file(WRITE "${written}" "${page}")
execute_process(COMMAND gzip -9nf "${written}" COMMAND_ERROR_IS_FATAL ANY)
# Readable by all, whatever the umask the page was written under.
file(INSTALL DESTINATION "${MANDIR}/man6" TYPE FILE FILES "${written}.gz"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
]]
  @ONLY)
