# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D LIBRARY=<libdata.so...> -D SONAME=<name> -D READELF=<readelf>
#       -D NM=<nm> -P check-shared-library.cmake
#
# What programs linked against the shared library rely on: its SONAME, and
# that it exports Data's members and nothing else (hidden visibility).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")

data_run_checked("${READELF}" -dW "${LIBRARY}" OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]*)\\]")
  message(FATAL_ERROR "${LIBRARY} has no SONAME")
elseif(NOT CMAKE_MATCH_1 STREQUAL SONAME)
  message(FATAL_ERROR "${LIBRARY}'s SONAME is ${CMAKE_MATCH_1}, not ${SONAME}")
endif()

# Defined dynamic symbols, demangled: "<address> <type> <name>".
data_run_checked("${NM}" -DC --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols)
string(REPLACE "\n" ";" symbols "${symbols}")
set(members "")
set(others "")
foreach(line IN LISTS symbols)
  if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(symbol "${CMAKE_MATCH_1}")
  if(symbol MATCHES "^Data::")
    list(APPEND members "${symbol}")
  else()
    list(APPEND others "${symbol}")
  endif()
endforeach()
list(REMOVE_DUPLICATES members)
list(JOIN members "\n  " shown)
message(STATUS "${LIBRARY} (${SONAME}) exports:\n  ${shown}")
if(others)
  message(FATAL_ERROR "${LIBRARY} exports more than Data's members: ${others}")
elseif(NOT members)
  message(FATAL_ERROR "${LIBRARY} exports none of Data's members")
endif()
