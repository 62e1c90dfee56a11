# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D WORK_DIR=<dir> -D GENERATOR=<gen>
#       -D MAKE_PROGRAM=<path> -P check-changelog.cmake
#
# The release's headings in CHANGELOG.md, as configuring holds them to
# project(VERSION) and packaging/debian/changelog (data_release(),
# cmake/facts.cmake): for each case below, a project of its own, with the
# modules of SOURCE_DIR, a release 1.1.0 of 2027-01-05 and the case's
# CHANGELOG.md, must configure, or stop with the case's message.
cmake_minimum_required(VERSION 3.25)

set(top "# Changelog\n\nNewest first.\n\n")
set(released "## 1.1.0 — 2027-01-05\n\n- A fix.\n\n## 1.0.0 — 2026-12-22\n\n- The first release.\n")
set(older "## 1.0.0 — 2026-12-22\n\n- The first release.\n")
set(work "## Unreleased\n\n### Added\n\n- Work in progress.\n\n")
set(wanted "\"## 1.1.0 — 2027-01-05\"")
set(why "for the version of project() in CMakeLists.txt and the date of packaging/debian/changelog's first entry")
# <case>|<CHANGELOG.md below its top>|<what configuring says; empty where it
# configures>, a row each.
set(
    cases
    "released|${released}|"
    "work-in-progress|${work}${released}|"
    "nothing-unreleased|## Unreleased\n\n${released}|"
    "older|${older}|CHANGELOG.md has no heading for release 1.1.0: add ${wanted} at the top, ${why}"
    "work-over-older|${work}${older}|CHANGELOG.md has no heading for release 1.1.0: add ${wanted} over the notes that 1.1.0 releases, in place of \"## Unreleased\" or below it, ${why}"
    "work-only|${work}|CHANGELOG.md has no heading for release 1.1.0: add ${wanted} over the notes"
    "wrong-date|## 1.1.0 — 2027-01-04\n|CHANGELOG.md's newest release heading is \"## 1.1.0 — 2027-01-04\": change it to ${wanted}, the version"
    "not-a-release|## [Unreleased]\n\n- Work.\n\n${released}|CHANGELOG.md's newest release heading is \"## [Unreleased]\": change it to ${wanted}, the version of project() in CMakeLists.txt and the date of packaging/debian/changelog's first entry (notes of work that no release holds yet go under \"## Unreleased\", above it)"
    "work-below|${released}\n## Unreleased\n\n- Work.\n|CHANGELOG.md has \"## Unreleased\" below \"## 1.0.0 — 2026-12-22\": the notes of work that no release holds yet go under one such heading, CHANGELOG.md's first"
)

file(REMOVE_RECURSE "${WORK_DIR}")
set(problems "")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row case news expected)
  set(project "${WORK_DIR}/${case}")
  foreach(module IN ITEMS facts tools changelog)
    file(COPY "${SOURCE_DIR}/cmake/${module}.cmake" DESTINATION "${project}/cmake")
  endforeach()
  file(WRITE "${project}/CHANGELOG.md" "${top}${news}")
  file(
    WRITE "${project}/packaging/debian/changelog"
    "data-report (1.1.0) unstable; urgency=medium\n\n  * A fix.\n\n -- A Packager <packager@example.org>  Tue, 05 Jan 2027 12:00:00 +0000\n"
  )
  file(
    WRITE "${project}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.25)\nproject(data-report VERSION 1.1.0 LANGUAGES NONE)\ninclude(cmake/facts.cmake)\ndata_release()\n"
  )
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -S "${project}" -B "${project}/build" -G "${GENERATOR}"
      "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
      INPUT_FILE /dev/null
      OUTPUT_QUIET
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
  )
  # CMake wraps a message's lines at blanks.
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      list(APPEND problems "${case}: it does not configure: ${errors}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND problems "${case}: it configures, where it should say: ${expected}")
  else()
    string(FIND "${errors}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND problems "${case}: it says\n    ${errors}\n  not\n    ${expected}")
    endif()
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "CHANGELOG.md's headings, as configuring reads them:\n  ${problems}")
endif()
