# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -P check-options.cmake
#
# Holds BUILDING.md's table of options to the build: each option() and
# cache setting of the project's CMake files that is not marked advanced is
# a row of the table, and each row names one of them or one of CMake's own.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources "${SOURCE_DIR}/cmake/*.cmake" "${SOURCE_DIR}/tests/*.cmake" "${SOURCE_DIR}/tests/CMakeLists.txt")
list(APPEND sources "${SOURCE_DIR}/CMakeLists.txt")
set(declared "")
set(advanced "")
foreach(file IN LISTS sources)
  file(READ "${file}" text)
  # Comments may name options too; a ; in a value would split the matches.
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REPLACE ";" " " text "${text}")
  string(REGEX MATCHALL "option\\([ \t\n]*data_[A-Za-z_]+" options "${text}")
  string(REGEX MATCHALL "set\\([ \t\n]*data_[A-Za-z_]+[^)]*[ \t\n]CACHE[ \t\n]" settings "${text}")
  string(REGEX MATCHALL "mark_as_advanced\\([^)]*\\)" marks "${text}")
  foreach(match IN LISTS options settings)
    string(REGEX MATCH "data_[A-Za-z_]+" name "${match}")
    list(APPEND declared "${name}")
  endforeach()
  foreach(match IN LISTS marks)
    string(REGEX MATCHALL "data_[A-Za-z_]+" names "${match}")
    list(APPEND advanced ${names})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES declared)
list(REMOVE_ITEM declared ${advanced})

file(READ "${SOURCE_DIR}/BUILDING.md" building)
if(NOT building MATCHES "\n## Options\n(.*)")
  message(FATAL_ERROR "BUILDING.md has no \"## Options\" section")
endif()
string(REGEX REPLACE "\n## .*" "" section "${CMAKE_MATCH_1}")
# A row's first cell names one option or several: "| `a`, `b` | ...".
string(REGEX MATCHALL "\n\\| `[^|\n]*\\|" rows "${section}")
set(documented "")
foreach(row IN LISTS rows)
  string(REGEX MATCHALL "`[A-Za-z_]+`" names "${row}")
  list(TRANSFORM names REPLACE "`" "")
  list(APPEND documented ${names})
endforeach()

set(problems "")
foreach(name IN LISTS declared)
  if(NOT name IN_LIST documented)
    list(APPEND problems "${name} is an option of the build, but not a row of BUILDING.md's table")
  endif()
endforeach()
foreach(name IN LISTS documented)
  if(NOT name IN_LIST declared AND NOT name MATCHES "^(BUILD_SHARED_LIBS|BUILD_TESTING|CMAKE_[A-Z_]+)$")
    list(APPEND problems "BUILDING.md's table names ${name}, which the build does not declare")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "BUILDING.md and the options disagree:\n  ${problems}")
endif()
list(LENGTH declared count)
message(STATUS "BUILDING.md's table names each of the ${count} options")
