# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RPMLINT=<rpmlint> -D CONFIG=<rpmlint.toml> -D PACKAGES=<rpm;...>
#       -P rpmlint.cmake
#
# rpmlint with the project's settings: any error or warning fails, and so
# does a filter without a comment just above it that gives its reason.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../list-safe.cmake")

file(READ "${CONFIG}" text)
data_list_safe(text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(in_filters FALSE)
set(previous "")
set(unexplained "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^Filters *= *\\($")
    set(in_filters TRUE)
  elseif(in_filters AND line STREQUAL ")")
    set(in_filters FALSE)
  elseif(in_filters AND NOT line STREQUAL "" AND NOT line MATCHES "^#" AND NOT previous MATCHES "^#")
    list(APPEND unexplained "${line}")
  endif()
  if(NOT line STREQUAL "")
    set(previous "${line}")
  endif()
endforeach()

# --strict: any error or warning that no filter takes fails (status 64 or
# 66), as does rpmlint failing to run.
execute_process(
    COMMAND "${RPMLINT}" --strict -c "${CONFIG}" ${PACKAGES}
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
)
message(STATUS "${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "rpmlint: errors or warnings, above (${result}) ${errors}")
endif()
if(unexplained)
  list(JOIN unexplained "\n  " unexplained)
  message(FATAL_ERROR "rpmlint: filters without a reason:\n  ${unexplained}")
endif()
