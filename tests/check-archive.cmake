# cmake -D ARCHIVE=<file> -D EXPECTED=<path;...> -P check-archive.cmake
#
# Lists a package (.tar.gz, .zip or .deb) and fails unless every expected
# path is inside, below the archive's top folder if it has one.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")

if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "no package at ${ARCHIVE}")
endif()

if(ARCHIVE MATCHES "\\.deb$")
  set(list_command dpkg-deb --contents "${ARCHIVE}")
else()
  set(list_command "${CMAKE_COMMAND}" -E tar tf "${ARCHIVE}")
endif()
data_run_checked(${list_command} OUTPUT_VARIABLE listing)
message(STATUS "${ARCHIVE}:\n${listing}")

foreach(path IN LISTS EXPECTED)
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${path}")
  if(NOT listing MATCHES "(^|[\n/ ])${pattern}(\n|$)")
    message(FATAL_ERROR "${path} is missing from ${ARCHIVE}")
  endif()
endforeach()
