# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D PRESET=<windows|windows-shared>
#       -D BINARY_DIR=<dir> -D STEP=<build|test> -D TEST_TIMEOUT=<seconds>
#       -P cross-build.cmake
#
# The workflow of PRESET, in a tree of the caller's choosing, in two steps,
# so that a failing case of the tree's own leaves the program it built to
# the host's cases: build configures the preset into BINARY_DIR, builds and
# packs the .exe; test runs that tree's own tests (imports, the .zip's
# contents, the binaries in it, the installer under Wine), each bounded by
# its own timeout, or by TEST_TIMEOUT where it has none.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

if(STEP STREQUAL "build")
  data_run_checked("${CMAKE_COMMAND}" --preset "${PRESET}" -B "${BINARY_DIR}" WORKING_DIRECTORY "${SOURCE_DIR}")
  data_run_checked("${CMAKE_COMMAND}" --build "${BINARY_DIR}")
  data_run_checked("${CMAKE_CPACK_COMMAND}" WORKING_DIRECTORY "${BINARY_DIR}")
elseif(STEP STREQUAL "test")
  # Side by side, as the windows test preset runs them: the installer's
  # cases under Wine are most of the time.
  data_run_checked(
      "${CMAKE_CTEST_COMMAND}" --test-dir "${BINARY_DIR}" --output-on-failure --no-tests=error --parallel 4
      --timeout "${TEST_TIMEOUT}"
  )
else()
  message(FATAL_ERROR "unknown STEP: ${STEP}")
endif()
