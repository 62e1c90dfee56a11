# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -P .ci/workflows.cmake
# cmake -D WORKFLOW=<name> [-D PRESETS=<CMakePresets.json>] -P .ci/workflows.cmake
#
# Without WORKFLOW, what .ci/run runs: every workflow preset of
# CMakePresets.json, in the file's order, one a line. A linux-cross
# workflow takes its architecture from DATA_LINUX_ARCH, so it comes once
# for each architecture of cmake/tools.cmake, as "<workflow> <arch>".
# With WORKFLOW, what .ci/workflow runs: that workflow's steps, in order,
# one a line, as "<type> <preset>", from PRESETS (the project's own
# CMakePresets.json by default).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/tools.cmake")

if(NOT DEFINED PRESETS)
  set(PRESETS "${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json")
endif()
file(READ "${PRESETS}" presets)

# message() writes to standard error; these are for a shell to read.
function(print_line line)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}")
endfunction()

string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
if(DEFINED WORKFLOW)
  foreach(index RANGE ${last})
    string(JSON name GET "${presets}" workflowPresets ${index} name)
    if(name STREQUAL WORKFLOW)
      string(JSON steps GET "${presets}" workflowPresets ${index} steps)
      string(JSON step_count LENGTH "${steps}")
      math(EXPR last_step "${step_count} - 1")
      foreach(step RANGE ${last_step})
        string(JSON type GET "${steps}" ${step} type)
        string(JSON preset GET "${steps}" ${step} name)
        print_line("${type} ${preset}")
      endforeach()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no workflow preset ${WORKFLOW} in ${PRESETS}")
endif()

data_linux_arches(arches)
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  set(lines "${name}")
  if(name MATCHES "^linux-cross")
    list(TRANSFORM arches PREPEND "${name} " OUTPUT_VARIABLE lines)
  endif()
  foreach(line IN LISTS lines)
    print_line("${line}")
  endforeach()
endforeach()
