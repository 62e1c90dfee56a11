# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D LINTIAN=<lintian> -D PACKAGES=<deb;...> -D OVERRIDES=<file;...>
#       -P lintian.cmake
#
# Debian's own checks, pedantic ones included: any error or warning fails,
# and so does an override in OVERRIDES (what the packages ship) without a
# comment just above it that gives its reason.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../list-safe.cmake")

set(unexplained "")
foreach(file IN LISTS OVERRIDES)
  file(READ "${file}" text)
  data_list_safe(text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(previous "")
  foreach(line IN LISTS lines)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#" AND NOT previous MATCHES "^#")
      list(APPEND unexplained "${file}: ${line}")
    endif()
    set(previous "${line}")
  endforeach()
endforeach()

# --fail-on: any error or warning that no override takes gives status 2.
# Anything else is lintian failing to run. (--show-overrides would make the
# overridden tags count too.)
execute_process(
    COMMAND "${LINTIAN}" --fail-on error,warning -EviIL +pedantic ${PACKAGES}
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
)
message(STATUS "${report}")
if(result EQUAL 2)
  message(FATAL_ERROR "lintian: errors or warnings, above")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian failed (${result}): ${errors}")
endif()
if(unexplained)
  list(JOIN unexplained "\n  " unexplained)
  message(FATAL_ERROR "lintian: overrides without a reason:\n  ${unexplained}")
endif()
