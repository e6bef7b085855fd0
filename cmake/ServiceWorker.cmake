# SPDX-License-Identifier: MIT
# Writes the page's service worker: the files it keeps for visits without a
# network, and a cache name drawn from the contents of every file of the
# build, so that each build gets a cache of its own.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -DHASHED=a;b -DKEPT=a;b -P ServiceWorker.cmake
set(contents "")
foreach(file IN LISTS HASHED)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 TWQ_BUILD_DIGEST)

# A JSON array, which the worker parses from a string: the template stays
# plain JavaScript.
list(TRANSFORM KEPT PREPEND "\"")
list(TRANSFORM KEPT APPEND "\"")
list(JOIN KEPT "," TWQ_KEPT_FILES)
set(TWQ_KEPT_FILES "[${TWQ_KEPT_FILES}]")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
