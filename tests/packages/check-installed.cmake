# cmake -D PACKAGES=<package;...> -D PROGRAM=<path> -D WORK_DIR=<dir>
#       [-D RUN_ON_TARGET=<emulator;arg...>] -P check-installed.cmake
#
# Installs packages into a scratch root, as a user would unpack them, and
# runs the program they hold (PROGRAM, relative to that root): it must print
# the report, exactly, and nothing on standard error, and exit with 0.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(package IN LISTS PACKAGES)
  data_unpack("${package}" "${WORK_DIR}")
endforeach()
execute_process(
    COMMAND ${RUN_ON_TARGET} "${WORK_DIR}/${PROGRAM}"
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE result
)
set(report "Podany dzien: 14\nPodany miesiac: 10\nPodany rok: 2012\n")
if(NOT result STREQUAL "0" OR NOT out STREQUAL report OR NOT err STREQUAL "")
  message(FATAL_ERROR "the installed ${PROGRAM} exited ${result}, printed [${out}] and on standard error [${err}]")
endif()
message(STATUS "the installed ${PROGRAM} printed the report")
