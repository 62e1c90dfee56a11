# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Wine as the suite runs it, stated once: its settings, how a prefix is
# made, and how long its server lives. Included where tests are registered
# (host-tests.cmake, installer-tests.cmake) and by the scripts that run
# Wine (wine-server.cmake, installer.cmake). Reads nothing; writes the
# prefixes it is given, and the home folder beside each.
#
# data_wine_environment(<out> PREFIX <dir>): the settings for a prefix, as
#   NAME=value entries for env in a test's command.
# data_wine_use(PREFIX <dir>): the same, set in this script's environment.
# data_wine_make_prefix(WINE <wine> WINESERVER <server> PREFIX <dir>):
#   makes <dir> a working prefix, or keeps it where it is one, and uses it.
# data_wine_end_server(WINESERVER <server> PREFIX <dir>): ends the prefix's
#   server and every program of it, and waits until they are gone.
# data_wine_serve(WINESERVER <server> PREFIX <dir>): starts the prefix's
#   server, to stay up until it has been idle for data_WINE_IDLE_SECONDS.
# data_wine_watch(WINESERVER <server> PREFIX <dir>): ends the prefix's
#   server, and every program of it, once this script has ended, however
#   it ended.
# data_wine_expect_home_untouched(PREFIX <dir>): fails where Wine wrote
#   into the prefix's home folder.
include_guard(GLOBAL)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

# A server with no program left ends this long after the last, so that
# one that an interrupted run leaves goes by itself; the cases of one run
# follow each other more closely, and keep it up.
set(data_WINE_IDLE_SECONDS 30)

# Wine's start-up in a fresh prefix takes seconds; two minutes mean a hang.
set(wine_timeout 120)

# wine_settings(<out> <dir>): NAME=value, each an entry. No debug output;
# no Mono or Gecko installer dialogs (the program needs neither), and no
# menu entries or file associations (winemenubuilder), which Wine would
# write into the Unix user's home: all three disabled ("d"), in one entry
# with no ";", which a CMake list would split. HOME is a folder beside the
# prefix, so that whatever Wine still writes there stays in the tree,
# where it can be seen.
function(wine_settings out dir)
  set(
      "${out}"
      "WINEPREFIX=${dir}" "HOME=${dir}.home" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
      PARENT_SCOPE
  )
endfunction()

function(data_wine_environment out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "")
  wine_settings(settings "${arg_PREFIX}")
  set("${out}" ${settings} PARENT_SCOPE)
endfunction()

# The scripts' commands below change only WINEPREFIX, with cmake -E env.
function(data_wine_use)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PREFIX" "")
  wine_settings(settings "${arg_PREFIX}")
  foreach(setting IN LISTS settings)
    string(REGEX MATCH "^[A-Z]+" name "${setting}")
    string(REGEX REPLACE "^[A-Z]+=" "" value "${setting}")
    set("ENV{${name}}" "${value}")
  endforeach()
  file(MAKE_DIRECTORY "${arg_PREFIX}.home")
endfunction()

function(data_wine_end_server)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "WINESERVER;PREFIX" "")
  if(NOT IS_DIRECTORY "${arg_PREFIX}")
    return()
  endif()
  # -k fails where no server runs, which is what ending it wants anyway.
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${arg_PREFIX}" "${arg_WINESERVER}" -k
      OUTPUT_QUIET ERROR_QUIET TIMEOUT ${wine_timeout}
  )
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${arg_PREFIX}" "${arg_WINESERVER}" -w
      OUTPUT_QUIET ERROR_QUIET TIMEOUT ${wine_timeout}
  )
endfunction()

# wine_works(<out> <why-out> <wine> <dir>): whether Wine runs a program
# in the prefix <dir>, and what it said where not. A prefix that a full
# disk or an interrupt cut short can have Wine's own marker of a finished
# update and still lack kernel32.dll, which Wine then never repairs.
function(wine_works out why_out wine dir)
  # Through files: the services that Wine starts for the program hold its
  # streams until the server ends, and a pipe would be waited for as long.
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${dir}" "${wine}" cmd /c echo works
      TIMEOUT ${wine_timeout}
      INPUT_FILE /dev/null
      OUTPUT_FILE "${dir}.out"
      ERROR_FILE "${dir}.err"
      RESULT_VARIABLE result
  )
  file(READ "${dir}.out" output)
  file(READ "${dir}.err" errors)
  file(REMOVE "${dir}.out" "${dir}.err")
  set(works NO)
  if(result EQUAL 0 AND output MATCHES "^works\r?\n$")
    set(works YES)
  endif()
  set("${out}" "${works}" PARENT_SCOPE)
  set("${why_out}" "status ${result}: ${output}${errors}" PARENT_SCOPE)
endfunction()

function(data_wine_make_prefix)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "WINE;WINESERVER;PREFIX" "")
  data_wine_use(PREFIX "${arg_PREFIX}")
  # Every prefix that exists was made whole, below; it is kept while it
  # works, and made again where a full disk or a broken Wine left it not.
  # No watcher here: it would end the server that the caller starts next,
  # to outlive this script; an interrupted check leaves a server that ends
  # by itself, Wine's default 3 s after its program.
  if(IS_DIRECTORY "${arg_PREFIX}")
    wine_works(works why "${arg_WINE}" "${arg_PREFIX}")
    data_wine_end_server(WINESERVER "${arg_WINESERVER}" PREFIX "${arg_PREFIX}")
    if(works)
      return()
    endif()
    message(STATUS "The Wine prefix ${arg_PREFIX} does not work (${why}): making it again")
    file(REMOVE_RECURSE "${arg_PREFIX}")
  endif()
  # Made aside, and renamed once it works, so that an interrupt or a full
  # disk leaves no half-made prefix where the tests look for one.
  set(aside "${arg_PREFIX}.new")
  data_wine_end_server(WINESERVER "${arg_WINESERVER}" PREFIX "${aside}")
  file(REMOVE_RECURSE "${aside}")
  file(MAKE_DIRECTORY "${aside}")
  data_wine_watch(WINESERVER "${arg_WINESERVER}" PREFIX "${aside}")
  set(boot "${CMAKE_COMMAND}" -E env "WINEPREFIX=${aside}" "${arg_WINE}" wineboot --init)
  # Under load, Wine's start can fail with "wine client error": once more.
  execute_process(COMMAND ${boot} TIMEOUT ${wine_timeout} INPUT_FILE /dev/null RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0 AND err MATCHES "wine client error")
    message(STATUS "wineboot failed [${err}]: once more")
    data_run_checked(${boot} TIMEOUT ${wine_timeout})
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${result}): ${err}")
  endif()
  data_run_checked("${CMAKE_COMMAND}" -E env "WINEPREFIX=${aside}" "${arg_WINESERVER}" --wait TIMEOUT ${wine_timeout})
  wine_works(works why "${arg_WINE}" "${aside}")
  data_wine_end_server(WINESERVER "${arg_WINESERVER}" PREFIX "${aside}")
  if(NOT works)
    message(FATAL_ERROR "Wine runs no program in the prefix it made at ${aside} (${why})")
  endif()
  file(RENAME "${aside}" "${arg_PREFIX}")
endfunction()

function(data_wine_serve)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "WINESERVER;PREFIX" "")
  # It detaches by itself; no stream of the caller is handed to it, which
  # would keep CTest waiting for it.
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${arg_PREFIX}" "${arg_WINESERVER}" "-p${data_WINE_IDLE_SECONDS}"
      TIMEOUT ${wine_timeout}
      INPUT_FILE /dev/null
      OUTPUT_FILE /dev/null
      ERROR_FILE /dev/null
  )
endfunction()

function(data_wine_watch)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "WINESERVER;PREFIX" "")
  # This script's own process, and when it started (the 20th field after
  # the name), so that a later process of the same number is not taken
  # for it: /proc/self is whoever reads it.
  file(READ /proc/self/stat stat)
  string(REGEX MATCH "^[0-9]+" script "${stat}")
  string(REGEX REPLACE "^.*\\) " "" fields "${stat}")
  string(REPLACE " " ";" fields "${fields}")
  list(GET fields 19 started)
  # An interrupt, a timeout or a kill ends the script before its own end
  # of the server; and a program that Wine was starting as the signal came
  # can keep the server up for good. So a watcher, in a session of its
  # own that the signal does not reach, waits for the script to end (or
  # to be a zombie), and then ends the server: within a second or so.
  set(
      watch
      [[while fields=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) &&
            [ "$(echo "$fields" | cut -d ' ' -f 20)" = "$2" ] &&
            [ "${fields%% *}" != Z ]; do
            sleep 1
        done
        [ -d "$3" ] && WINEPREFIX="$3" exec "$4" -k]]
  )
  execute_process(
      COMMAND setsid -f sh -c "${watch}" wine-watch "${script}" "${started}" "${arg_PREFIX}" "${arg_WINESERVER}"
      INPUT_FILE /dev/null
      OUTPUT_FILE /dev/null
      ERROR_FILE /dev/null
  )
endfunction()

function(data_wine_expect_home_untouched)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PREFIX" "")
  file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE "${arg_PREFIX}.home" "${arg_PREFIX}.home/*")
  if(written)
    message(FATAL_ERROR "Wine wrote into its home folder ${arg_PREFIX}.home, which would be the user's: [${written}]")
  endif()
endfunction()
