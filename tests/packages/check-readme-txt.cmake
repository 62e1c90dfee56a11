# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ARCHIVE=<.zip or .tar.gz> -D REPORT=<expected-report.txt>
#       -D EOL=<LF|CRLF> -D WORK_DIR=<dir> -P check-readme-txt.cmake
#
# The README.txt at the top of a Windows or WASI archive: it shows the
# report, indented, and every line of it ends as EOL says.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${ARCHIVE}" "${WORK_DIR}")
file(GLOB readme "${WORK_DIR}/*/README.txt")
if(NOT readme)
  message(FATAL_ERROR "${ARCHIVE} has no README.txt at its top")
endif()
# file(READ) drops carriage returns: the line ends are read byte by byte.
file(READ "${readme}" text)
file(READ "${readme}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " bytes "${hex}")
set(bad_line_end "(^| )0d ")
if(EOL STREQUAL "CRLF")
  string(REPLACE "0d 0a " "" bytes "${bytes}")
  set(bad_line_end "(^| )0[ad] ")
endif()
if(bytes MATCHES "${bad_line_end}")
  message(FATAL_ERROR "README.txt has a line that does not end in ${EOL}:\n${text}")
endif()

file(READ "${REPORT}" report)
string(REGEX REPLACE "\n$" "" report "${report}")
string(REPLACE "\n" "\n    " shown "    ${report}")
string(FIND "${text}" "\n${shown}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.txt does not show the report of ${REPORT}:\n${text}")
endif()
