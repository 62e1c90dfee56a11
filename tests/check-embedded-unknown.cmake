# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SCRIPT=<cmake/embedded.cmake> -D DPKG_QUERY=<dpkg-query>
#       -D WORK_DIR=<dir> -P check-embedded-unknown.cmake
#
# A link that took members of an archive no Debian package holds cannot be
# declared: naming what the program embeds must fail and say which archive,
# and leave none of an earlier run's files, which cpack would take as this
# link's.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
set(archive "${WORK_DIR}/toolchain/libc.a")
file(WRITE "${archive}" "!<arch>\n")
file(WRITE "${WORK_DIR}/data-report.map" "Archive member included to satisfy reference by file (symbol)\n\n${archive}(printf.o)\n                              main.o (printf)\n")
set(dir "${WORK_DIR}/tree/embedded")
foreach(file IN ITEMS components.json THIRD-PARTY-NOTICES.txt)
  file(WRITE "${dir}/${file}" "from an earlier link\n")
endforeach()

execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DMAPS=${WORK_DIR}/data-report.map" "-DDIR=${dir}"
    -DCRLF=OFF "-DDPKG_QUERY=${DPKG_QUERY}" -P "${SCRIPT}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE result
)
# CMake wraps a message's lines at blanks.
string(REGEX REPLACE "[ \n]+" " " output "${output}")
set(problems "")
if(result EQUAL 0)
  list(APPEND problems "it succeeded")
elseif(NOT output MATCHES "embeds ${archive}, which is in no Debian package")
  list(APPEND problems "it does not name the archive:\n${output}")
endif()
file(GLOB left RELATIVE "${dir}" "${dir}/*")
if(left)
  list(APPEND problems "it left ${left}")
endif()
if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "Naming what the program embeds from a link of an unpackaged archive: ${problems}")
endif()
