# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D BUILD_DIR=<tree> -D WORK_DIR=<dir> -D PREFIX=<dir in WORK_DIR>
#       -D EXPECTED=<path;...> -D THEN=<command;arg...> [-D CONFIG=<cfg>]
#       -P install.cmake
#
# Installs BUILD_DIR into PREFIX, in a WORK_DIR emptied first; the install
# must hold exactly the EXPECTED files. Then runs THEN: the consumer's build
# against that install (tests/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../same-files.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
set(config_args "")
if(NOT CONFIG STREQUAL "")
  set(config_args --config "${CONFIG}")
endif()
data_run_checked("${CMAKE_COMMAND}" --install "${BUILD_DIR}" ${config_args} --prefix "${PREFIX}")
file(GLOB_RECURSE installed LIST_DIRECTORIES FALSE RELATIVE "${PREFIX}" "${PREFIX}/*")
data_expect_same_files("the install" installed EXPECTED)
data_run_checked(${THEN})
