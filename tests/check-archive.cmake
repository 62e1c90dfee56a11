# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ARCHIVE=<file> -D EXPECTED=<path;...> -P check-archive.cmake
#
# Lists a package (.tar.gz, .zip, .deb or .rpm) and fails unless its files
# are exactly the expected ones, below the archive's top folder if it has
# one (a package's paths have no leading slash).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/same-files.cmake")

if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "no package at ${ARCHIVE}")
endif()

if(ARCHIVE MATCHES "\\.deb$")
  data_run_checked(dpkg-deb --contents "${ARCHIVE}" OUTPUT_VARIABLE listing)
  # ls -l style: the regular files and links, "./usr/bin/x" as "usr/bin/x".
  set(file_line "^[-l].* \\./([^ ]+)( -> [^ ]+)?$")
elseif(ARCHIVE MATCHES "\\.rpm$")
  data_run_checked(rpm -qp --qf "[%{FILEMODES:perms} %{FILENAMES}\n]" "${ARCHIVE}" OUTPUT_VARIABLE listing)
  set(file_line "^[-l][^ ]* /(.+)$")
else()
  data_run_checked("${CMAKE_COMMAND}" -E tar tf "${ARCHIVE}" OUTPUT_VARIABLE listing)
  # Paths below the top folder; folders end in a slash.
  set(file_line "^[^/]+/(.+[^/])$")
endif()
message(STATUS "${ARCHIVE}:\n${listing}")

set(files "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "${file_line}")
    list(APPEND files "${CMAKE_MATCH_1}")
  endif()
endforeach()
data_expect_same_files("${ARCHIVE}" files EXPECTED)
