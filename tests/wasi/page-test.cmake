# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ARCHIVE=<WASI .tar.gz> -D NODE=<node> -D WORK_DIR=<dir>
#       -D "ARGS=<--option=value;...>" -P page-test.cmake
#
# Unpacks the WASI package as a user would, and has page-test.mjs serve it
# and check its page in Chromium, with ARGS.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../packages/unpack.cmake")

set(root "${WORK_DIR}/served")
file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${ARCHIVE}" "${root}")
cmake_path(GET ARCHIVE FILENAME folder)
string(REGEX REPLACE "\\.tar\\.gz$" "" folder "${folder}")
execute_process(
    COMMAND "${NODE}" --no-warnings "${CMAKE_CURRENT_LIST_DIR}/page-test.mjs"
    "--root=${root}" "--folder=${folder}" ${ARGS}
    INPUT_FILE /dev/null
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The page's case failed (above)")
endif()
