# cmake -D ARCHIVE=<file> -D EXPECTED=<path;...> -P check-archive.cmake
#
# Lists a package (.tar.gz, .zip or .deb) and fails unless every expected
# path is inside, below the archive's top folder if it has one.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "no package at ${ARCHIVE}")
endif()

if(ARCHIVE MATCHES "\\.deb$")
  set(list_command dpkg-deb --contents "${ARCHIVE}")
else()
  set(list_command "${CMAKE_COMMAND}" -E tar tf "${ARCHIVE}")
endif()
execute_process(
    COMMAND ${list_command}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not list ${ARCHIVE} (${result})")
endif()
message(STATUS "${ARCHIVE}:\n${listing}")

foreach(path IN LISTS EXPECTED)
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${path}")
  if(NOT listing MATCHES "(^|[\n/ ])${pattern}(\n|$)")
    message(FATAL_ERROR "${path} is missing from ${ARCHIVE}")
  endif()
endforeach()
