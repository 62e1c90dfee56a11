# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D PACKAGES=<package;...> -D PROGRAM=<path> -D WORK_DIR=<dir>
#       [-D RUN_ON_TARGET=<emulator;arg...>] -P check-installed.cmake
#
# Installs packages into a scratch root, as a user would unpack them, and
# runs the program they hold (PROGRAM, relative to that root): it must print
# the report, exactly, and nothing on standard error, and exit with 0.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../expect-report.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(package IN LISTS PACKAGES)
  data_unpack("${package}" "${WORK_DIR}")
endforeach()
data_expect_report(${RUN_ON_TARGET} "${WORK_DIR}/${PROGRAM}")
message(STATUS "the installed ${PROGRAM} printed the report")
