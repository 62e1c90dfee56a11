# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RELEASE_DIR=<release folder> -D WORK_DIR=<dir> -D SCRIPT=<make-release>
#       -D COMPONENTS=<components.json;...> -D APT_CONFIG=<file> -D GIT=<git>
#       -P check-source.cmake
#
# The source that goes with what the release embeds: each source package
# that its .debs' Built-Using names (what the release must carry the source
# of) is in the release folder as Debian's .dsc and tarballs, listed in
# SHA256SUMS, and dpkg-source unpacks it (checking each file against the
# .dsc) to that source at that version, by its debian/changelog; and the
# release carries no other. Then make-release, given an empty folder of
# sources, must refuse, naming each of them, and leave no release folder.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/refused-release.cmake")

set(problems "")
set(wanted "")
file(GLOB debs "${RELEASE_DIR}/*.deb")
foreach(deb IN LISTS debs)
  data_run_checked(dpkg-deb -f "${deb}" Built-Using OUTPUT_VARIABLE field)
  string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]* \\(= [^)]+\\)" entries "${field}")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^ ]+) \\(= ([^)]+)\\)" _ "${entry}")
    list(APPEND wanted "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES wanted)
if(NOT wanted)
  message(FATAL_ERROR "No .deb of ${RELEASE_DIR} has a Built-Using: nothing to hold the source to")
endif()

file(READ "${RELEASE_DIR}/SHA256SUMS" sums)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(GLOB dscs "${RELEASE_DIR}/*.dsc")
set(unpacked "")
foreach(dsc IN LISTS dscs)
  cmake_path(GET dsc FILENAME name)
  set(listed "${name}")
  file(STRINGS "${dsc}" files REGEX "^ [0-9a-f]+ [0-9]+ [^ ]+$")
  foreach(line IN LISTS files)
    string(REGEX REPLACE "^ [0-9a-f]+ [0-9]+ " "" file "${line}")
    list(APPEND listed "${file}")
  endforeach()
  list(REMOVE_DUPLICATES listed)
  foreach(file IN LISTS listed)
    string(FIND "${sums}" "  ${file}\n" at)
    if(at EQUAL -1)
      list(APPEND problems "SHA256SUMS does not list ${file}")
    endif()
  endforeach()
  set(into "${WORK_DIR}/${name}")
  execute_process(
      COMMAND dpkg-source --no-copy -x "${dsc}" "${into}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    list(APPEND problems "dpkg-source -x ${name} failed (${result}):\n${output}")
    continue()
  endif()
  data_run_checked(
      dpkg-parsechangelog -l "${into}/debian/changelog" -S Source OUTPUT_VARIABLE source
  )
  data_run_checked(
      dpkg-parsechangelog -l "${into}/debian/changelog" -S Version OUTPUT_VARIABLE version
  )
  string(STRIP "${source}" source)
  string(STRIP "${version}" version)
  set(found "${source} ${version}")
  list(APPEND unpacked "${found}")
  file(REMOVE_RECURSE "${into}")
endforeach()
foreach(entry IN LISTS wanted)
  if(NOT entry IN_LIST unpacked)
    list(APPEND problems "Built-Using names ${entry}, and the release has no source package of it (it has: ${unpacked})")
  endif()
endforeach()
foreach(entry IN LISTS unpacked)
  if(NOT entry IN_LIST wanted)
    list(APPEND problems "the release carries the source of ${entry}, which no Built-Using names")
  endif()
endforeach()

# Without the sources, no release.
data_refused_release(
    SCRIPT "${SCRIPT}" GIT "${GIT}" WORK_DIR "${WORK_DIR}" COMPONENTS ${COMPONENTS}
    APT_CONFIG "${APT_CONFIG}" SOURCES "${WORK_DIR}/no-sources" WHY "without the sources that Built-Using names"
    ERRORS errors PROBLEMS refused
)
list(APPEND problems ${refused})
foreach(entry IN LISTS wanted)
  string(FIND "${errors}" "${entry}" at)
  if(at EQUAL -1)
    list(APPEND problems "make-release, without the source of ${entry}, does not name it: ${errors}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The source that goes with the release:\n  ${problems}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
