# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ABIDIFF=<abidiff> -D BASELINE=<.abi> -D LIBRARY=<libdata.so...>
#       -P check-abi.cmake
#
# Compares the shared library with the ABI that its SONAME promises (the
# baseline, made by abidw). Programs linked against the baseline must keep
# working: any removed or changed function or variable fails, a change in
# Data's size or layout included (every member function sees it through
# its this pointer). Additions pass, and the report shows them.
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${ABIDIFF}" --no-show-locs "${BASELINE}" "${LIBRARY}"
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
)
message(STATUS "abidiff ${BASELINE} ${LIBRARY}:\n${report}")
# The status is a bit field: 1 (error) or 2 (usage) means no comparison.
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "abidiff did not run: ${result} ${errors}")
endif()
math(EXPR failed_to_compare "${result} & 3")
if(failed_to_compare)
  message(FATAL_ERROR "abidiff could not compare (${result}): ${errors}")
endif()

set(breaks "")
foreach(kind IN ITEMS Functions Variables)
  if(report MATCHES "${kind} changes summary: ([0-9]+) Removed, ([0-9]+) Changed")
    if(CMAKE_MATCH_1 GREATER 0 OR CMAKE_MATCH_2 GREATER 0)
      list(APPEND breaks "${kind}: ${CMAKE_MATCH_1} removed, ${CMAKE_MATCH_2} changed")
    endif()
  endif()
endforeach()
foreach(kind IN ITEMS Function Variable)
  if(report MATCHES "${kind} symbols changes summary: ([0-9]+) Removed")
    if(CMAKE_MATCH_1 GREATER 0)
      list(APPEND breaks "${kind} symbols: ${CMAKE_MATCH_1} removed")
    endif()
  endif()
endforeach()
if(breaks)
  list(JOIN breaks "; " breaks)
  message(
    FATAL_ERROR
    "The library breaks the ABI of its baseline (${breaks}). If that is meant, "
    "raise the SOVERSION and make a new baseline (HACKING.md)."
  )
endif()
message(STATUS "Compatible with ${BASELINE}")
