# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D PACKAGE=<file> -D WORK_DIR=<dir> -P check-pkg-config.cmake
#
# The data.pc in a package must point at that package's own files: its
# libdir at the folder that holds libdata, its includedir at the one that
# holds Data.h. The file is read as pkg-config reads it, with ${pcfiledir}
# the folder it was unpacked to, so no pkg-config is needed.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${PACKAGE}" "${WORK_DIR}")
file(GLOB_RECURSE pc_files "${WORK_DIR}/*/data.pc")
list(LENGTH pc_files count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${PACKAGE} holds ${count} data.pc files, not one")
endif()
cmake_path(GET pc_files PARENT_PATH pcfiledir)

# Its variables, name=value, each expanded with those before it.
file(STRINGS "${pc_files}" lines REGEX "^[A-Za-z_][A-Za-z0-9_]*=")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${line}")
  set(name "${CMAKE_MATCH_1}")
  set(value "${CMAKE_MATCH_2}")
  while(value MATCHES "\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}")
    set(variable "${CMAKE_MATCH_1}")
    string(REPLACE "\${${variable}}" "${${variable}}" value "${value}")
  endwhile()
  set("${name}" "${value}")
endforeach()

set(problems "")
cmake_path(SET libdir NORMALIZE "${libdir}")
cmake_path(SET includedir NORMALIZE "${includedir}")
file(GLOB libraries "${libdir}/libdata.a" "${libdir}/libdata.so" "${libdir}/libdata.dll.a")
if(NOT libraries)
  list(APPEND problems "its libdir, ${libdir}, holds no libdata")
endif()
if(NOT EXISTS "${includedir}/Data.h")
  list(APPEND problems "its includedir, ${includedir}, holds no Data.h")
endif()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "data.pc in ${PACKAGE}:\n  ${problems}")
endif()
