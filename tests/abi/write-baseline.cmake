# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ABIDW=<abidw> -D LIBRARY=<libdata.so...> -D BASELINE=<.abi>
#       -D SOURCE_DIR=<src> -P write-baseline.cmake
#
# Writes the library's ABI as abidw reads it from the debug information,
# without the paths of the tree it was built in.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

data_run_checked(
    "${ABIDW}" --no-corpus-path --no-comp-dir-path --no-show-locs
    --out-file "${BASELINE}" "${LIBRARY}"
)
file(READ "${BASELINE}" abi)
string(REPLACE "'${SOURCE_DIR}/" "'" abi "${abi}")
file(WRITE "${BASELINE}" "${abi}")
message(STATUS "Wrote ${BASELINE}")
