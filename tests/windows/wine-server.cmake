# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ACTION=<start|stop> -D WINE=<wine64> -D WINESERVER=<wineserver>
#       -D PREFIX=<dir> -P wine-server.cmake
#
# start: makes the Wine prefix, or keeps the working one an earlier run
# made, and leaves its server running, so that the tests neither pay for
# nor see Wine's start-up. The server ends by itself once it has been idle
# for a while (wine.cmake), so that an interrupted run leaves none.
# stop: ends that server, and fails where Wine wrote into its home.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/wine.cmake")

if(ACTION STREQUAL "start")
  data_wine_make_prefix(WINE "${WINE}" WINESERVER "${WINESERVER}" PREFIX "${PREFIX}")
  data_wine_serve(WINESERVER "${WINESERVER}" PREFIX "${PREFIX}")
elseif(ACTION STREQUAL "stop")
  data_wine_end_server(WINESERVER "${WINESERVER}" PREFIX "${PREFIX}")
  data_wine_expect_home_untouched(PREFIX "${PREFIX}")
else()
  message(FATAL_ERROR "unknown ACTION: ${ACTION}")
endif()
