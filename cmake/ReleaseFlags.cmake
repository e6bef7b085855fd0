# SPDX-License-Identifier: MIT
# What every build that could be handed on is compiled with: file names
# relative to the source and build folders, so that the program's bytes do
# not depend on where it was built, and, outside debugging builds, the
# hardening flags Debian builds its packages with.

# The source folder and the build folder both read as ".": a source is
# then named ./src/..., a generated one ./generated/... The build folder is
# given last, as it may lie inside the source folder and must win there.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# The flags come from dpkg-buildflags, which knows them for this
# architecture and this release of Debian (all of its hardening unless the
# builder chose otherwise); its optimisation and debugging flags are left
# to the build type, and its file prefix to the maps above. Debugging and
# sanitizer builds do without: the fortified functions need optimising, and
# the sanitizers do the checking there.
if(EMSCRIPTEN OR TWQ_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()
find_program(TWQ_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TWQ_DPKG_BUILDFLAGS)
  return()
endif()
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(twq_maintainer_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(twq_maintainer_options "hardening=+all")
endif()

function(twq_debian_flags kind variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${twq_maintainer_options}
            ${TWQ_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

twq_debian_flags(CPPFLAGS twq_preprocessor_flags)
twq_debian_flags(CXXFLAGS twq_compiler_flags)
twq_debian_flags(LDFLAGS twq_linker_flags)
add_compile_options(${twq_preprocessor_flags} ${twq_compiler_flags})
add_link_options(${twq_linker_flags})
message(STATUS "Debian's build flags: ${twq_preprocessor_flags} ${twq_compiler_flags} "
               "${twq_linker_flags}")
