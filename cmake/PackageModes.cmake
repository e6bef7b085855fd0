# SPDX-License-Identifier: MIT
# Run by cpack once the package is made (CPACK_POST_BUILD_SCRIPTS): the
# members of the .deb's ar archive carry the modes their files were written
# with, which follow the builder's umask (a umask of 077 gives rw-------),
# so that one release built on two machines would differ. Each member's
# mode field is set to rw-r--r--, as dpkg-deb writes it.
#
# An ar archive is "!<arch>\n" and then, for each member, a header of 60
# bytes (name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n") and
# the member's bytes, padded to an even count.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" archive_size)
  set(header 8)
  while(header LESS archive_size)
    file(READ "${package}" fields OFFSET ${header} LIMIT 60)
    string(SUBSTRING "${fields}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${header}")
    endif()
    math(EXPR mode_at "${header} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of='${package}' bs=1 seek=${mode_at} conv=notrunc status=none"
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
