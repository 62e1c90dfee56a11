# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The suite configured on its own, against an installed package:
#
#   cmake -S tests -B <dir> -DCMAKE_PREFIX_PATH=<prefix> [-Ddata_DIR=<dir>]
#   cmake --build <dir> && ctest --test-dir <dir>
#
# The unit tests link the package's data::data (find_package), and the
# end-to-end cases run <prefix>/bin/data-report, with the facts the main
# build reads: the expected report and diagnostic, the locales, the install
# hints. Included by tests/CMakeLists.txt before its own tests.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/facts.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/flags.cmake")

# From the prefix alone, never from the system's: a copy installed there
# would otherwise stand in for a file the package lacks.
find_package(data CONFIG REQUIRED NO_CMAKE_SYSTEM_PATH NO_SYSTEM_ENVIRONMENT_PATH NO_CMAKE_PACKAGE_REGISTRY)
find_program(DATA_REPORT NAMES data-report PATHS ${CMAKE_PREFIX_PATH} PATH_SUFFIXES bin NO_DEFAULT_PATH REQUIRED)
message(STATUS "Testing ${DATA_REPORT} and the library of ${data_DIR}")
add_executable(data-report IMPORTED)
set_target_properties(data-report PROPERTIES IMPORTED_LOCATION "${DATA_REPORT}")

enable_testing()
