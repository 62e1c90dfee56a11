# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GIT=<git> -D SCRIPT=<cmake/make-release.cmake> -D WORK_DIR=<dir>
#       -D NODE=<node> -D MODULES=<the npm set dist's node_modules>
#       -P check-unreleased.cmake
#
# The source release of a commit whose CHANGELOG.md has notes under
# "## Unreleased": for each case below, a git repository of its own, whose
# last commit holds the case's CHANGELOG.md (and its working tree the
# case's own, where it gives one), is made into a release by SCRIPT. The
# release is made whatever the notes, and it warns, quoting them, where
# those that it ships are of work that no release holds; else it says
# nothing of them.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

set(released "## 1.1.0 — 2027-01-05\n\n- A fix.\n")
set(work "## Unreleased\n\n- Work in progress.\n\n")
set(warning "data-report-1.1.0.tar.gz ships, in its CHANGELOG.md under \"## Unreleased\", notes of changes that no release holds yet, although it is named for 1.1.0: - Work in progress. For a release of them,")
# <case>|<CHANGELOG.md committed>|<in the working tree, where it differs>|
# whether the release warns, a row each.
set(
    cases
    "released|${released}||no"
    "work-in-progress|${work}${released}||yes"
    "nothing-unreleased|## Unreleased\n\n${released}||no"
    # What ships is the commit's.
    "uncommitted-release|${work}${released}|${released}|yes"
    "uncommitted-work|${released}|${work}${released}|no"
)

file(REMOVE_RECURSE "${WORK_DIR}")
set(problems "")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row case committed changed warns)
  set(source "${WORK_DIR}/${case}")
  file(WRITE "${source}/CHANGELOG.md" "# Changelog\n\n${committed}")
  data_run_checked("${GIT}" init -q "${source}")
  data_run_checked("${GIT}" -C "${source}" add CHANGELOG.md)
  data_run_checked(
      "${GIT}" -C "${source}" -c user.name=Tester -c user.email=tester@example.org -c commit.gpgsign=false
      commit -q -m "A release"
  )
  if(NOT changed STREQUAL "")
    file(WRITE "${source}/CHANGELOG.md" "# Changelog\n\n${changed}")
  endif()
  set(release "${WORK_DIR}/${case}-release")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT}" "-DSOURCE_DIR=${source}" -DNAME=data-report-1.1.0
      "-DOUTPUT_DIR=${release}" -DRELEASE_PARTS= "-DSBOM=${release}/data-report-1.1.0.cdx.json"
      -DVERSION=1.1.0 -DLICENCE=MIT "-DHOLDER=The data-report authors" "-DMAINTAINER=Tester <tester@example.org>"
      -DEPOCH=1799150400 "-DNODE=${NODE}" "-DMODULES=${MODULES}" -P "${SCRIPT}"
      INPUT_FILE /dev/null
      OUTPUT_QUIET
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
  )
  # CMake wraps a message's lines at blanks.
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  string(FIND "${errors}" "${warning}" at)
  if(NOT result EQUAL 0 OR NOT EXISTS "${release}/data-report-1.1.0.tar.gz")
    list(APPEND problems "${case}: no release (${result}): ${errors}")
  elseif(warns AND at EQUAL -1)
    list(APPEND problems "${case}: it does not warn of the notes it ships: ${errors}")
  elseif(NOT warns AND errors MATCHES "Unreleased")
    list(APPEND problems "${case}: it warns of notes it does not ship: ${errors}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The release of a commit with notes under \"## Unreleased\":\n  ${problems}")
endif()
