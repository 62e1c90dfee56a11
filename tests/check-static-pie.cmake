# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D WORK_DIR=<dir> -D GENERATOR=<gen>
#       -D MAKE_PROGRAM=<path> -D CXX=<path> -D READELF=<readelf>
#       -P check-static-pie.cmake
#
# A builder who links with -static-pie gets a static PIE: no interpreter,
# and ELF type DYN. The hardening adds -pie to other programs linked against
# the shared runtimes, and a -pie after -static-pie would quietly make the
# program dynamic again. The tree is configured with no flags from the
# environment and builds the program alone; readelf says what was linked.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")

set(tree "${WORK_DIR}/tree")
file(REMOVE_RECURSE "${tree}")
data_run_checked(
    "${CMAKE_COMMAND}" -E env --unset=CI --unset=CXXFLAGS --unset=LDFLAGS --unset=CMAKE_BUILD_TYPE
    "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${tree}" -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
    -Ddata_PROVISION=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release
    -Ddata_STATIC_RUNTIME=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_EXE_LINKER_FLAGS=-static-pie
    OUTPUT_VARIABLE configure_output
)
data_run_checked("${CMAKE_COMMAND}" --build "${tree}" --target data-report OUTPUT_VARIABLE build_output)

set(program "${tree}/data-report")
data_run_checked("${READELF}" -hlSW "${program}" OUTPUT_VARIABLE headers)
set(problems "")
if(NOT headers MATCHES "Type: +DYN ")
  list(APPEND problems "is not a PIE (ELF type DYN)")
endif()
if(headers MATCHES "INTERP")
  list(APPEND problems "has a program interpreter (PT_INTERP)")
endif()
if(headers MATCHES " \\.interp ")
  list(APPEND problems "has an .interp section")
endif()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${program}, linked with -static-pie:\n  ${problems}\nreadelf -hlSW:\n${headers}")
endif()
message(STATUS "${program}, linked with -static-pie, is a static PIE")
