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

set(TWQ_KEPT_FILES "")
foreach(file IN LISTS KEPT)
  if(TWQ_KEPT_FILES)
    string(APPEND TWQ_KEPT_FILES ", ")
  endif()
  string(APPEND TWQ_KEPT_FILES "'${file}'")
endforeach()
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
