# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RPMLINT=<rpmlint> -D RPM=<rpm> -D CONFIG=<rpmlint.toml>
#       -D PACKAGES=<rpm;...> -P rpmlint.cmake
#
# rpmlint with the project's settings: any error or warning fails, and so
# does a filter without a comment just above it that gives its reason.
# Each RPM's License is an expression of the valid licences and exceptions
# that the settings list (the SPDX licence list's): rpmlint 2.4 checks
# only the first "<licence> WITH <exception>" of an expression that has
# one (TagsCheck's _check_license), so each identifier is checked here
# against the same lists too.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../list-safe.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})

# The identifiers of the setting <key> = ["...", ...] of <text>.
function(data_setting_ids out text key)
  set(ids "")
  if(text MATCHES "\n${key} = \\[([^\n]*)\\]")
    string(REGEX MATCHALL "\"[^\"]+\"" ids "${CMAKE_MATCH_1}")
    list(TRANSFORM ids REPLACE "\"" "")
  endif()
  set("${out}" "${ids}" PARENT_SCOPE)
endfunction()
file(READ "${CONFIG}" settings)
data_setting_ids(valid_licences "\n${settings}" ValidLicenses)
data_setting_ids(valid_exceptions "\n${settings}" ValidLicenseExceptions)
set(invalid "")
foreach(package IN LISTS PACKAGES)
  data_run_checked("${RPM}" -qp --queryformat "%{LICENSE}" "${package}" OUTPUT_VARIABLE expression)
  string(REGEX REPLACE "[()]" " " terms "${expression}")
  string(REGEX REPLACE " +(AND|OR) +" ";" terms "${terms}")
  foreach(term IN LISTS terms)
    string(STRIP "${term}" term)
    set(exception "")
    if(term MATCHES "^([^ ]+) WITH ([^ ]+)$")
      set(term "${CMAKE_MATCH_1}")
      set(exception "${CMAKE_MATCH_2}")
    endif()
    if(NOT term IN_LIST valid_licences)
      list(APPEND invalid "${package}: [${term}] of its License [${expression}] is no valid licence")
    endif()
    if(NOT exception STREQUAL "" AND NOT exception IN_LIST valid_exceptions)
      list(APPEND invalid "${package}: [${exception}] of its License [${expression}] is no valid exception")
    endif()
  endforeach()
endforeach()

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
if(invalid)
  list(JOIN invalid "\n  " invalid)
  message(FATAL_ERROR "rpmlint's settings:\n  ${invalid}")
endif()
if(unexplained)
  list(JOIN unexplained "\n  " unexplained)
  message(FATAL_ERROR "rpmlint: filters without a reason:\n  ${unexplained}")
endif()
