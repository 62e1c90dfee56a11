# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D WORK_DIR=<dir> -D GENERATOR=<gen>
#       -D MAKE_PROGRAM=<path> -D CXX=<path> -P check-cmake-warnings.cmake
#
# The project's CMake reads no variable it has not set: a plain configure,
# with no build type, and a developer one, each run with
# --warn-uninitialized, print no warning about the project's own files.
# Neither installs anything, and CI is unset for them: a missing tool is a
# warning there, as on a developer's machine.
cmake_minimum_required(VERSION 3.25)

set(problems "")
foreach(kind IN ITEMS plain developer)
  set(options "")
  if(kind STREQUAL "developer")
    set(options -Ddata_DEVELOPER_MODE=ON)
  endif()
  set(tree "${WORK_DIR}/${kind}")
  file(REMOVE_RECURSE "${tree}")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env --unset=CI "${CMAKE_COMMAND}" --warn-uninitialized
      -S "${SOURCE_DIR}" -B "${tree}" -G "${GENERATOR}"
      "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
      -Ddata_PROVISION=OFF ${options}
      INPUT_FILE /dev/null
      OUTPUT_QUIET
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The ${kind} configure failed (${result}):\n${errors}")
  endif()
  # CMake names a file of the sources by its path relative to them.
  string(REGEX MATCHALL "CMake Warning \\(dev\\) at [^/\n][^\n]*\n[^\n]*" found "${errors}")
  foreach(warning IN LISTS found)
    list(APPEND problems "${kind}: ${warning}")
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" problems)
  message(FATAL_ERROR "--warn-uninitialized warns about the project's files:\n${problems}")
endif()
