# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -P .ci/workflows.cmake
#
# What .ci/run runs: every workflow preset of CMakePresets.json, in the
# file's order, one a line. A linux-cross workflow takes its architecture
# from DATA_LINUX_ARCH, so it comes once for each architecture of
# cmake/tools.cmake, as "<workflow> <arch>".
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/tools.cmake")

data_linux_arches(arches)
file(READ "${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  set(lines "${name}")
  if(name MATCHES "^linux-cross")
    list(TRANSFORM arches PREPEND "${name} " OUTPUT_VARIABLE lines)
  endif()
  foreach(line IN LISTS lines)
    # message() writes to standard error; this is for a shell to read.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}")
  endforeach()
endforeach()
