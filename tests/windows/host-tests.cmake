# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The Windows program, built by its own preset into this tree and run
# under Wine by the same end-to-end suite as the Linux one: only the command
# that launches it and the line end differ.

# ENV_COMMAND, not cmake -E env: CMake reopens a closed standard output on
# /dev/null, and the closed-output test would then see writes succeed.
data_find_tool(MINGW_CXX WINE WINESERVER ENV_COMMAND)

# A DLL build's is the windows-shared preset's. The ci and shared presets
# put the tree where that preset's workflow would, so that CI builds it once.
set(windows_preset windows)
if(data_SHARED)
  set(windows_preset windows-shared)
endif()
set(data_WINDOWS_TREE "${CMAKE_CURRENT_BINARY_DIR}/windows" CACHE PATH "The tree into which windows.build builds the Windows program")
set(windows_dir "${data_WINDOWS_TREE}")
set(wine_prefix "${CMAKE_CURRENT_BINARY_DIR}/wine-prefix")
include("${CMAKE_CURRENT_LIST_DIR}/wine.cmake")
# For every command that runs Wine: a prefix of its own and Wine's settings.
data_wine_environment(wine_env PREFIX "${wine_prefix}")

# Configures, builds and zips the .exe; then, apart, runs that tree's own
# checks, whose failure is theirs alone.
foreach(step IN ITEMS build test)
  set(name windows.build)
  if(step STREQUAL "test")
    set(name windows.tree-tests)
  endif()
  # A tree of its own to build, or to test: more than one test's time.
  data_add_test(
      "${name}"
      NEEDS MINGW_CXX
      COMMAND "${CMAKE_COMMAND}"
      -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      -D "PRESET=${windows_preset}"
      -D "BINARY_DIR=${windows_dir}"
      -D "STEP=${step}"
      -D "TEST_TIMEOUT=${data_TEST_TIMEOUT}"
      -P "${CMAKE_CURRENT_SOURCE_DIR}/windows/cross-build.cmake"
      TIMEOUT 3600
  )
endforeach()
set_tests_properties(windows.tree-tests PROPERTIES FIXTURES_REQUIRED windows-tree)

set(wine_server
    "${CMAKE_COMMAND}"
    -D "WINE=${WINE}"
    -D "WINESERVER=${WINESERVER}"
    -D "PREFIX=${wine_prefix}"
)
set(wine_server_script "${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-server.cmake")
data_add_test(windows.wine-start NEEDS WINE WINESERVER COMMAND ${wine_server} -D ACTION=start -P "${wine_server_script}")
data_add_test(windows.wine-stop NEEDS WINE WINESERVER COMMAND ${wine_server} -D ACTION=stop -P "${wine_server_script}")

set_tests_properties(windows.build PROPERTIES FIXTURES_SETUP "windows;windows-tree")
set_tests_properties(windows.wine-start PROPERTIES FIXTURES_SETUP windows)
set_tests_properties(windows.wine-stop PROPERTIES FIXTURES_CLEANUP windows)

# The runner's options for every Windows case: CR LF line ends, and a
# write to a pipe without a reader fails, as Windows has no SIGPIPE. Under
# load, Wine very rarely starts no program (status 1, no output, no
# diagnostic, in a few milliseconds), or says that it could not ("wine
# client error" on standard error): that alone is run again.
set(
    windows_args
    --eol=crlf --broken-pipe=error
    "--retry-silent-failure=Wine, rarely and under load, starts no program"
    "--launcher-error=wine client error"
)
set(wine "${ENV_COMMAND}" ${wine_env} "${WINE}")
data_add_e2e_suite(
    windows
    NEEDS MINGW_CXX WINE WINESERVER ENV_COMMAND
    PROGRAM "${windows_dir}/data-report.exe"
    LAUNCHER ${wine}
    ARGS ${windows_args}
    PROPERTIES FIXTURES_REQUIRED windows
)
# In a DLL build, the same program linked against data.dll, which it finds
# beside itself.
if(data_SHARED)
  data_add_e2e_suite(
      windows-dll
      NEEDS MINGW_CXX WINE WINESERVER ENV_COMMAND
      PROGRAM "${windows_dir}/data-report-dll.exe"
      LAUNCHER ${wine}
      ARGS ${windows_args}
      PROPERTIES FIXTURES_REQUIRED windows
  )
endif()
