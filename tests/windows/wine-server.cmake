# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# WINEPREFIX=<dir> [other Wine settings] \
#   cmake -D ACTION=<start|stop> -D WINE=<wine64> -D WINESERVER=<wineserver>
#         -P wine-server.cmake
#
# start: prepares the Wine prefix and leaves its server running, so that the
# tests neither pay for nor see Wine's start-up. A server that an interrupted
# run left in the prefix is ended first: waiting for it would never end.
# stop: ends that server.
# Wine's settings come from the environment, as for the tests themselves. No
# stream of the caller is handed to the server, which would keep CTest
# waiting for it.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

if("$ENV{WINEPREFIX}" STREQUAL "")
  message(FATAL_ERROR "WINEPREFIX is not set")
endif()

# Wine's start-up in a fresh prefix takes seconds; two minutes mean a hang.
set(timeout 120)

if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  # Fails when no server is running, the usual case.
  execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET TIMEOUT ${timeout})
  # Under load, Wine's start can fail with "wine client error": once more.
  execute_process(COMMAND "${WINE}" wineboot --init TIMEOUT ${timeout} RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0 AND err MATCHES "wine client error")
    message(STATUS "wineboot failed [${err}]: once more")
    data_run_checked("${WINE}" wineboot --init TIMEOUT ${timeout})
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${result}): ${err}")
  endif()
  data_run_checked("${WINESERVER}" --wait TIMEOUT ${timeout})
  # -p: stay up until stopped; it detaches by itself.
  execute_process(
      COMMAND "${WINESERVER}" -p
      TIMEOUT ${timeout}
      INPUT_FILE /dev/null
      OUTPUT_FILE /dev/null
      ERROR_FILE /dev/null
  )
elseif(ACTION STREQUAL "stop")
  # Fails only when no server is left, which is what stop wants anyway.
  execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET TIMEOUT ${timeout})
else()
  message(FATAL_ERROR "unknown ACTION: ${ACTION}")
endif()
