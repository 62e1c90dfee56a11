# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D DPKG_DEB=<dpkg-deb> -D DEB=<.deb> -D NAMES=<Field;...>
#       -D VALUES=<value;...> -P check-control.cmake
#
# The .deb carries each control field of its table
# (data_deb_control(), cmake/pack/deb.cmake), with that value.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

set(problems "")
foreach(name expected IN ZIP_LISTS NAMES VALUES)
  data_run_checked("${DPKG_DEB}" --field "${DEB}" "${name}" OUTPUT_VARIABLE value)
  string(REGEX REPLACE "\n$" "" value "${value}")
  if(NOT value STREQUAL expected)
    list(APPEND problems "${name}: [${value}], not [${expected}]")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${DEB}'s control fields:\n  ${problems}")
endif()
