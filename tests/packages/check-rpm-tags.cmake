# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RPM=<rpm> -D PACKAGE=<.rpm> -D NAMES=<Tag;...> -D VALUES=<value;...>
#       -D DESCRIPTION=<file> -P check-rpm-tags.cmake
#
# The RPM carries each tag of its table (data_rpm_tags(),
# cmake/pack/rpm.cmake), with that value; a Provides is one of those the
# package provides. Its Summary and Description are those of DESCRIPTION,
# which holds them in Debian's form (data_package_description(),
# cmake/pack/deb.cmake): the synopsis, with a capital initial here, and
# the lines of the text, a "." one empty here.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

set(problems "")
foreach(name expected IN ZIP_LISTS NAMES VALUES)
  if(name STREQUAL "Provides")
    data_run_checked("${RPM}" -qp --provides "${PACKAGE}" OUTPUT_VARIABLE provides)
    string(REPLACE "\n" ";" provides "${provides}")
    if(NOT expected IN_LIST provides)
      list(APPEND problems "Provides: no [${expected}] among [${provides}]")
    endif()
  else()
    string(TOUPPER "${name}" upper)
    data_run_checked("${RPM}" -qp --queryformat "%{${upper}}" "${PACKAGE}" OUTPUT_VARIABLE value)
    if(NOT value STREQUAL expected)
      list(APPEND problems "${name}: [${value}], not [${expected}]")
    endif()
  endif()
endforeach()
file(STRINGS "${DESCRIPTION}" lines)
list(POP_FRONT lines synopsis)
string(SUBSTRING "${synopsis}" 0 1 initial)
string(TOUPPER "${initial}" initial)
string(SUBSTRING "${synopsis}" 1 -1 expected)
string(PREPEND expected "${initial}")
foreach(line IN LISTS lines)
  if(line STREQUAL ".")
    set(line "")
  endif()
  string(APPEND expected "\n${line}")
endforeach()
data_run_checked("${RPM}" -qp --queryformat "%{SUMMARY}\n%{DESCRIPTION}" "${PACKAGE}" OUTPUT_VARIABLE value)
if(NOT value STREQUAL expected)
  list(APPEND problems "Summary and Description:\n[${value}]\nnot\n[${expected}]")
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${PACKAGE}'s tags:\n  ${problems}")
endif()
