# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D CXX=<compiler> -D SOURCE_DIR=<src> -D WORK_DIR=<dir>
#       [-D RUN_ON_TARGET=<emulator;arg...>] -P sources-alone.cmake
#
# The simplest build there is, with nothing generated first and no flags:
# the compiler given the three sources, as the README shows it. The program
# it makes must print the report exactly.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/expect-report.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
data_run_checked(
    "${CXX}" -Iinclude main.cpp src/Data.cpp -o "${WORK_DIR}/data-report"
    WORKING_DIRECTORY "${SOURCE_DIR}"
)
data_expect_report(${RUN_ON_TARGET} "${WORK_DIR}/data-report")
message(STATUS "${CXX} -Iinclude main.cpp src/Data.cpp built a program that prints the report")
