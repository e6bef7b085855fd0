# SPDX-License-Identifier: MIT
# Writes the page's service worker: the files it keeps for visits without a
# network (at install, and LATER as the page first fetches them), and a
# cache name drawn from the contents of every file of the build.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -DHASHED=a;b -DKEPT=a;b -DLATER=a;b -P ServiceWorker.cmake
set(contents "")
foreach(file IN LISTS HASHED)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 TWQ_BUILD_DIGEST)

# JSON arrays, which the worker parses from strings: the template stays
# plain JavaScript.
function(twq_json_array files variable)
  list(TRANSFORM files PREPEND "\"")
  list(TRANSFORM files APPEND "\"")
  list(JOIN files "," joined)
  set(${variable} "[${joined}]" PARENT_SCOPE)
endfunction()
twq_json_array("${KEPT}" TWQ_KEPT_FILES)
twq_json_array("${LATER}" TWQ_LATER_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
