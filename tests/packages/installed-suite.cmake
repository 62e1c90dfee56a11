# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D PACKAGES=<package;...> -D PREFIX=<install prefix> -D SUITE_DIR=<tests>
#       -D WORK_DIR=<dir> -D GENERATOR=<gen> -D OPTIONS=<-D...;...>
#       [-D CROSSCOMPILING=<ON|OFF>] [-D TOOLS_DIR=<tree>] -P installed-suite.cmake
#
# Unpacks the packages into a scratch root, as a user would install them,
# and runs the suite (SUITE_DIR configured on its own, with OPTIONS)
# against what they put in PREFIX: the unit tests built against their
# library, the end-to-end cases run on their program. Every test must pass,
# and there must be some. GoogleTest and the runner are TOOLS_DIR's, where
# that tree built them: they do not depend on the packages.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

set(root "${WORK_DIR}/root")
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(package IN LISTS PACKAGES)
  data_unpack("${package}" "${root}")
endforeach()
set(prefix "${root}${PREFIX}")
list(APPEND OPTIONS "-DCMAKE_PREFIX_PATH=${prefix}")
if(EXISTS "${TOOLS_DIR}/e2e-runner-targets.cmake")
  list(APPEND OPTIONS "-Ddata_TEST_TOOLS_DIR=${TOOLS_DIR}")
endif()
# As for the consumer (tests/CMakeLists.txt): a cross toolchain searches for
# packages only in the target's root, and Debian's CMake searches no lib64.
file(GLOB_RECURSE config "${prefix}/*/dataConfig.cmake")
if(CROSSCOMPILING OR config MATCHES "/lib64/")
  cmake_path(GET config PARENT_PATH config_dir)
  list(APPEND OPTIONS "-Ddata_DIR=${config_dir}")
endif()
# A shared library is found as an installed one is, by the loader's search
# path rather than a run path into the scratch root: -Wl splits a run path
# at its commas, and a builder's path may hold one.
file(GLOB_RECURSE sonames "${prefix}/*/libdata.so.*")
if(sonames)
  list(GET sonames 0 soname)
  cmake_path(GET soname PARENT_PATH libdir)
  set(ENV{LD_LIBRARY_PATH} "${libdir}")
  list(APPEND OPTIONS -DCMAKE_SKIP_BUILD_RPATH=ON)
endif()
data_run_checked(
    "${CMAKE_CTEST_COMMAND}" --build-and-test "${SUITE_DIR}" "${WORK_DIR}/build"
    --build-generator "${GENERATOR}"
    --build-options ${OPTIONS}
    --test-command "${CMAKE_CTEST_COMMAND}" --output-on-failure --no-tests=error
    OUTPUT_VARIABLE output
)
string(REGEX MATCH "[0-9]+% tests passed[^\n]*" summary "${output}")
message(STATUS "The suite against the packages in ${prefix}: ${summary}")
