# SPDX-License-Identifier: MIT
# The manual page, section 6, written in scdoc and built to roff, then
# compressed as Debian keeps manual pages.
find_program(TWQ_SCDOC scdoc)
if(NOT TWQ_SCDOC)
  message(FATAL_ERROR "scdoc is missing: install Debian's scdoc package "
                      "(scripts/install-deps.sh does)")
endif()

set(twq_manual_source ${PROJECT_BINARY_DIR}/man/tablewright-quickstep.6.scd)
set(TWQ_MANUAL ${PROJECT_BINARY_DIR}/man/tablewright-quickstep.6)
configure_file(docs/man/tablewright-quickstep.6.scd.in ${twq_manual_source} @ONLY)
add_custom_command(
  OUTPUT ${TWQ_MANUAL} ${TWQ_MANUAL}.gz
  COMMAND sh -c "'${TWQ_SCDOC}' < '${twq_manual_source}' > '${TWQ_MANUAL}'"
  COMMAND sh -c "gzip -9n < '${TWQ_MANUAL}' > '${TWQ_MANUAL}.gz'"
  DEPENDS ${twq_manual_source}
  COMMENT "Building the manual page"
  VERBATIM)
add_custom_target(twq_manual ALL DEPENDS ${TWQ_MANUAL} ${TWQ_MANUAL}.gz)
