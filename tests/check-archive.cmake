# cmake -D ARCHIVE=<file> -D EXPECTED=<path;...> -P check-archive.cmake
#
# Lists a package (.tar.gz, .zip or .deb) and fails unless its files are
# exactly the expected ones, below the archive's top folder if it has one.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")

if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "no package at ${ARCHIVE}")
endif()

set(files "")
if(ARCHIVE MATCHES "\\.deb$")
  # ls -l style: keep the regular files, "./usr/bin/x" as "usr/bin/x".
  data_run_checked(dpkg-deb --contents "${ARCHIVE}" OUTPUT_VARIABLE listing)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^-.* \\./(.+)$")
      list(APPEND files "${CMAKE_MATCH_1}")
    endif()
  endforeach()
else()
  data_run_checked("${CMAKE_COMMAND}" -E tar tf "${ARCHIVE}" OUTPUT_VARIABLE listing)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[^/]+/(.+[^/])$")
      list(APPEND files "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
message(STATUS "${ARCHIVE}:\n${listing}")

set(missing ${EXPECTED})
list(REMOVE_ITEM missing ${files})
set(unexpected ${files})
list(REMOVE_ITEM unexpected ${EXPECTED})
if(missing OR unexpected)
  message(FATAL_ERROR "${ARCHIVE} lacks [${missing}] and holds unexpected [${unexpected}]")
endif()
