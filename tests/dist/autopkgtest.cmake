# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# For debian.cmake: the release's autopkgtest (packaging/debian/tests) run
# by Debian's autopkgtest with its null runner, which installs the test's
# Depends and the built packages on this machine itself. So:
#
# - data_autopkgtest_refuse(<package>...) stops before anything is built
#   where dpkg already knows a package of those names, which the run would
#   overwrite and the purge after it remove, or where autopkgtest's apt
#   configuration is there (another run, or one that was killed);
# - data_autopkgtest(...) snapshots dpkg's and apt's state, runs the tests,
#   and then, passed or failed, purges what the run installed, puts back
#   apt's automatic marks, and holds the machine to the snapshot.
#
# The registration runs it as root only, and with RUN_SERIAL: meanwhile
# libdata-dev sits in /usr, where find_package(data) would find it.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

# autopkgtest's own apt configuration for the local packages, which it takes
# out again at the end of a run that is not killed.
set(data_AUTOPKGTEST_APT_FILES /etc/apt/sources.list.d/autopkgtest.list /etc/apt/preferences.d/90autopkgtest)

# data_dpkg_state(<out>): each package that dpkg knows in any state but
# not-installed, as "<name>|<status>|<version>", sorted.
function(data_dpkg_state out)
  data_run_checked(
      dpkg-query -W "-f=\${binary:Package}|\${db:Status-Abbrev}|\${Version}\n"
      OUTPUT_VARIABLE listing
  )
  string(REPLACE "\n" ";" lines "${listing}")
  set(state "")
  foreach(line IN LISTS lines)
    # Status-Abbrev is three letters: wanted, current (n: not installed), error.
    if(line MATCHES "^[^|]+[|].[^n]")
      string(REGEX REPLACE " +[|]" "|" line "${line}")
      list(APPEND state "${line}")
    endif()
  endforeach()
  list(SORT state)
  set("${out}" "${state}" PARENT_SCOPE)
endfunction()

function(data_apt_auto out)
  data_run_checked(apt-mark showauto OUTPUT_VARIABLE listing)
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" listing "${listing}")
  list(SORT listing)
  set("${out}" "${listing}" PARENT_SCOPE)
endfunction()

function(data_autopkgtest_refuse)
  set(known "")
  foreach(package IN LISTS ARGN)
    execute_process(
        COMMAND dpkg-query -W "-f=\${db:Status-Abbrev}" "${package}"
        OUTPUT_VARIABLE status
        ERROR_QUIET
    )
    if(status MATCHES "^.[^n]")
      string(STRIP "${status}" status)
      list(APPEND known "${package} (${status})")
    endif()
  endforeach()
  if(known)
    list(JOIN known ", " known)
    list(JOIN ARGN " " names)
    message(
        FATAL_ERROR
        "dpkg already holds ${known}: the autopkgtest would install the packages it builds over them, and "
        "purge them after, so it stops here. If a killed run of this test left them behind, purge them "
        "(sudo apt-get purge ${names}) and run it again"
    )
  endif()
  foreach(file IN LISTS data_AUTOPKGTEST_APT_FILES)
    if(EXISTS "${file}")
      message(
          FATAL_ERROR
          "${file} is there: another autopkgtest is running, or one was killed before it took its apt "
          "configuration out again. Once none runs, remove it and run apt-get update"
      )
    endif()
  endforeach()
endfunction()

# data_autopkgtest(AUTOPKGTEST <program> SOURCE <built tree> DEBS <file>...
#                  OUTPUT_DIR <dir> LOG <file>)
function(data_autopkgtest)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "AUTOPKGTEST;SOURCE;OUTPUT_DIR;LOG" "DEBS")
  data_dpkg_state(before)
  data_apt_auto(auto_before)

  # Whatever the run does, the script goes on to put the machine back.
  execute_process(
      COMMAND "${arg_AUTOPKGTEST}" --output-dir "${arg_OUTPUT_DIR}" ${arg_DEBS} "${arg_SOURCE}/" -- null
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  file(WRITE "${arg_LOG}" "${output}")

  set(problems "")
  set(ENV{DEBIAN_FRONTEND} noninteractive)
  # A killed autopkgtest leaves its apt configuration behind.
  set(stale "")
  foreach(file IN LISTS data_AUTOPKGTEST_APT_FILES)
    if(EXISTS "${file}")
      list(APPEND stale "${file}")
    endif()
  endforeach()
  if(stale)
    file(REMOVE ${stale})
    execute_process(COMMAND apt-get update -qq INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      list(APPEND problems "apt-get update, after removing ${stale}, failed (${status}): ${errors}")
    endif()
  endif()

  # What the run installed: the built packages, the test's Depends that
  # were missing, and anything they pulled in. A package that was only
  # configuration files before goes back to that.
  data_dpkg_state(after)
  list(TRANSFORM before REPLACE "[|].*" "" OUTPUT_VARIABLE had)
  set(only_config ${before})
  list(FILTER only_config INCLUDE REGEX "^[^|]+[|].c")
  list(TRANSFORM only_config REPLACE "[|].*" "")
  set(purge "")
  set(remove "")
  foreach(line IN LISTS after)
    string(REGEX REPLACE "[|].*" "" name "${line}")
    if(NOT name IN_LIST had)
      list(APPEND purge "${name}")
    elseif(name IN_LIST only_config AND NOT line MATCHES "^[^|]+[|].c")
      list(APPEND remove "${name}")
    endif()
  endforeach()
  foreach(action IN ITEMS purge remove)
    if(${action})
      list(JOIN ${action} " " names)
      message(STATUS "What the autopkgtest installed, apt-get ${action}: ${names}")
      execute_process(
          COMMAND apt-get "${action}" -y -qq ${${action}}
          INPUT_FILE /dev/null
          OUTPUT_VARIABLE errors
          ERROR_VARIABLE errors
          RESULT_VARIABLE status
      )
      if(NOT status EQUAL 0)
        list(APPEND problems "apt-get ${action} ${names} failed (${status}):\n${errors}")
      endif()
    endif()
  endforeach()
  # autopkgtest marks the test's Depends as installed by hand.
  data_apt_auto(auto_after)
  set(marks "")
  foreach(name IN LISTS auto_before)
    if(NOT name IN_LIST auto_after)
      list(APPEND marks "${name}")
    endif()
  endforeach()
  if(marks)
    execute_process(COMMAND apt-mark auto ${marks} INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      list(APPEND problems "apt-mark auto ${marks} failed (${status}): ${errors}")
    endif()
  endif()

  data_dpkg_state(restored)
  data_apt_auto(auto_restored)
  foreach(what IN ITEMS "dpkg's packages|before|restored" "apt's automatic marks|auto_before|auto_restored")
    string(REPLACE "|" ";" what "${what}")
    list(GET what 0 label)
    list(GET what 1 old)
    list(GET what 2 new)
    set(gone ${${old}})
    set(added ${${new}})
    if(added)
      list(REMOVE_ITEM gone ${added})
    endif()
    if(${old})
      list(REMOVE_ITEM added ${${old}})
    endif()
    if(gone OR added)
      list(JOIN gone "\n    " gone)
      list(JOIN added "\n    " added)
      list(APPEND problems "${label} are not as before the run; before:\n    ${gone}\n  now:\n    ${added}")
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n" problems)
    message(FATAL_ERROR "After the autopkgtest (its log, ${arg_LOG}):\n${problems}")
  endif()

  # autopkgtest's exit status: 0 every test passed, 2 one was skipped, 4
  # one failed, 8 there were none, 12 and above the packages or the
  # testbed failed. Its summary has a line for each test, PASS or not.
  set(summary "")
  if(EXISTS "${arg_OUTPUT_DIR}/summary")
    file(READ "${arg_OUTPUT_DIR}/summary" summary)
  endif()
  string(STRIP "${summary}" summary)
  string(REGEX REPLACE "[^ \n]+ +PASS(\n|$)" "" failed "${summary}")
  if(NOT result EQUAL 0 OR summary STREQUAL "" OR NOT failed STREQUAL "")
    message(FATAL_ERROR "autopkgtest failed (${result}); its summary:\n${summary}\nits log, ${arg_LOG}:\n${output}")
  endif()
  message(STATUS "autopkgtest passed the release's tests against the packages, and the machine is as it was:\n${summary}")
endfunction()
