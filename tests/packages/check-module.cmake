# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ARCHIVE=<.tar.gz> -D PROGRAM=<path> -D WASM_VALIDATE=<wasm-validate>
#       -D WASM_OBJDUMP=<wasm-objdump> -D WORK_DIR=<dir> -P check-module.cmake
#
# Unpacks the WASI package and checks its module as the README says of it:
# valid, a command (it exports _start), importing nothing but WASI preview1,
# and stripped of names and debug information. Prints its size.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${ARCHIVE}" "${WORK_DIR}")
file(GLOB top LIST_DIRECTORIES TRUE "${WORK_DIR}/*")
set(module "${top}/${PROGRAM}")

data_run_checked("${WASM_VALIDATE}" "${module}")
data_run_checked("${WASM_OBJDUMP}" -x "${module}" OUTPUT_VARIABLE details)
data_run_checked("${WASM_OBJDUMP}" -h "${module}" OUTPUT_VARIABLE sections)
message(STATUS "${sections}")

set(problems "")
# Import lines end "<- module.name".
string(REGEX MATCHALL "<- [^.\n]+\\." imports "${details}")
list(REMOVE_DUPLICATES imports)
if(NOT imports STREQUAL "<- wasi_snapshot_preview1.")
  list(APPEND problems "imports from other than wasi_snapshot_preview1: ${imports}")
endif()
if(NOT details MATCHES "-> \"_start\"")
  list(APPEND problems "exports no _start, so it is no WASI command")
endif()
# Custom sections are listed as: Custom start=... "<name>"
string(REGEX MATCHALL "Custom [^\n]*\"[^\"]*\"" custom "${sections}")
foreach(section IN LISTS custom)
  if(section MATCHES "\"(name|\\.debug[^\"]*)\"")
    list(APPEND problems "is not stripped: it holds the custom section ${CMAKE_MATCH_1}")
  endif()
endforeach()

file(SIZE "${module}" size)
math(EXPR kib "(${size} + 512) / 1024")
message(STATUS "${PROGRAM}: ${size} bytes (${kib} KiB), stripped")
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${module}:\n  ${problems}")
endif()
