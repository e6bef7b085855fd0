# SPDX-License-Identifier: MIT
# Writes the source tarball TARBALL of the commit checked out in SOURCE,
# every path under PREFIX/ (run by the target dist; see cmake/Release.cmake).
find_package(Git REQUIRED)
execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE}" rev-parse --verify -q HEAD
                RESULT_VARIABLE no_commit OUTPUT_QUIET ERROR_QUIET)
if(no_commit)
  message(FATAL_ERROR "${SOURCE} is no git checkout: the tarball is made from a commit")
endif()
execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE}" status --porcelain
                OUTPUT_VARIABLE changes)
if(changes)
  message(WARNING "Changes not committed are left out of ${TARBALL}")
endif()
execute_process(
  COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE}" -c tar.umask=022 archive --format=tar
          "--prefix=${PREFIX}/" HEAD
  COMMAND gzip -9n
  OUTPUT_FILE "${TARBALL}.new"
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${TARBALL}.new" "${TARBALL}")
