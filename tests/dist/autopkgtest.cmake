# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# For debian.cmake: the release's autopkgtest (packaging/debian/tests) run
# by Debian's autopkgtest with its chroot runner, in a clean testbed: a
# fresh copy of the Debian 12 chroot that provisioning made
# (cmake/testbed.cmake), which has minbase and apt finds the test's Depends
# in, from a repository of its own, without the network. So a Depends that
# control leaves out is missing there, and the test fails. The chroot
# runner reverts nothing, so each run unpacks the tarball again, and
# removes the copy after, passed or failed.
#
# data_autopkgtest(AUTOPKGTEST <program> TESTBED <tarball> SOURCE <built tree>
#                  DEBS <file>... OUTPUT_DIR <dir> LOG <file>)
#
# Needs root, for chroot(8) and unshare(1), which keeps the run off the
# network. Nothing is installed on this machine: the run holds dpkg's
# packages here to what they were before it.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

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

# data_mounts_below(<out> <dir>): the mount points at or below <dir>, which
# a removal of <dir> would reach into.
function(data_mounts_below out dir)
  file(STRINGS /proc/self/mountinfo mounts)
  set(below "")
  foreach(line IN LISTS mounts)
    # The fifth field is the mount point, with blanks as \040.
    string(REGEX REPLACE "^[^ ]+ [^ ]+ [^ ]+ [^ ]+ ([^ ]+) .*$" "\\1" point "${line}")
    string(REPLACE "\\040" " " point "${point}")
    cmake_path(IS_PREFIX dir "${point}" NORMALIZE inside)
    if(inside)
      list(APPEND below "${point}")
    endif()
  endforeach()
  set("${out}" "${below}" PARENT_SCOPE)
endfunction()

function(data_autopkgtest)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "AUTOPKGTEST;TESTBED;SOURCE;OUTPUT_DIR;LOG" "DEBS")
  set(chroot "${arg_OUTPUT_DIR}-testbed")
  data_mounts_below(mounts "${chroot}")
  if(mounts)
    message(FATAL_ERROR "${chroot} holds mounts (${mounts}), which its removal would reach into: unmount them")
  endif()
  data_dpkg_state(before)
  file(REMOVE_RECURSE "${chroot}" "${arg_OUTPUT_DIR}")
  file(MAKE_DIRECTORY "${chroot}")
  # As root, tar keeps the owners, modes and device nodes.
  data_run_checked(tar --extract --file "${arg_TESTBED}" --directory "${chroot}" --numeric-owner --same-permissions)

  # Whatever the run does, the copy goes after it. In a network namespace
  # of its own, which has no network: the testbed must install the Depends
  # from what it holds.
  execute_process(
      COMMAND unshare --net -- "${arg_AUTOPKGTEST}" --output-dir "${arg_OUTPUT_DIR}" ${arg_DEBS} "${arg_SOURCE}/" -- chroot "${chroot}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  file(WRITE "${arg_LOG}" "${output}")
  set(problems "")
  data_mounts_below(mounts "${chroot}")
  if(mounts)
    list(APPEND problems "the run left mounts in its testbed, ${chroot}, which is kept: ${mounts}")
  else()
    file(REMOVE_RECURSE "${chroot}")
  endif()
  data_dpkg_state(after)
  if(NOT before STREQUAL after)
    set(gone ${before})
    set(added ${after})
    list(REMOVE_ITEM gone ${after})
    list(REMOVE_ITEM added ${before})
    list(JOIN gone "\n    " gone)
    list(JOIN added "\n    " added)
    list(APPEND problems "dpkg's packages on this machine are not as before the run; before:\n    ${gone}\n  now:\n    ${added}")
  endif()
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
  message(STATUS "autopkgtest passed the release's tests against the packages, in a clean testbed:\n${summary}")
endfunction()
