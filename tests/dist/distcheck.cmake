# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D TARBALL=<file> -D NAME=<top folder> -D JOBS=<n> -D GENERATOR=<gen>
#       -D WORK_DIR=<dir> -P distcheck.cmake
#
# The tarball as a developer without git meets it: unpacked read-only,
# outside any git repository, configured out of its tree in developer mode,
# built and tested (but for what the test workflow runs on the same files
# already); then installed into a DESTDIR and removed again by
# install_manifest.txt, which must leave no file. Nothing may be written
# into the sources.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../packages/unpack.cmake")

set(source "${WORK_DIR}/${NAME}")
set(tree "${WORK_DIR}/build")
set(destdir "${WORK_DIR}/destdir")
# A run that failed half way left its sources read-only.
if(EXISTS "${WORK_DIR}")
  data_run_checked(chmod -R u+w "${WORK_DIR}")
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
data_unpack("${TARBALL}" "${WORK_DIR}")

# Every file and folder of the sources, and each file's hash. Root may
# write where the modes say no, so the modes alone prove nothing.
function(data_snapshot out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE RELATIVE "${source}" "${source}/*")
  list(SORT entries)
  set(snapshot "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${source}/${entry}")
      list(APPEND snapshot "${entry}/")
    else()
      file(SHA256 "${source}/${entry}" sum)
      list(APPEND snapshot "${entry} ${sum}")
    endif()
  endforeach()
  set("${out}" "${snapshot}" PARENT_SCOPE)
endfunction()
data_snapshot(before)
data_run_checked(chmod -R a-w "${source}")

# git must not find the repository this build tree may sit in.
set(ENV{GIT_CEILING_DIRECTORIES} "${WORK_DIR}")
data_run_checked(
    "${CMAKE_COMMAND}" -S "${source}" -B "${tree}" -G "${GENERATOR}"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -Ddata_DEVELOPER_MODE=ON -Ddata_PROVISION=OFF
    # missing-tools configures these same sources, in a tree of its own,
    # with every tool hidden: the test workflow's run of it is the tarball's.
    -Ddata_TEST_MISSING_TOOLS=OFF
)
data_run_checked("${CMAKE_COMMAND}" --build "${tree}" --parallel "${JOBS}")
# clang-tidy reads what the build compiles, which is the test workflow's:
# the same files, compiled the same way. The other lint gates read the
# tarball's own list of files, found without git.
execute_process(
    COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${tree}" --output-on-failure --no-tests=error --parallel "${JOBS}"
    --exclude-regex "^lint[.]clang-tidy:"
    INPUT_FILE /dev/null
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The tarball's test suite failed (above)")
endif()

data_run_checked("${CMAKE_COMMAND}" -E env "DESTDIR=${destdir}" "${CMAKE_COMMAND}" --install "${tree}" --prefix /usr)
# The manifest names each file by its place after the DESTDIR.
file(STRINGS "${tree}/install_manifest.txt" installed)
if(NOT installed)
  message(FATAL_ERROR "The install wrote no install_manifest.txt entries")
endif()
list(TRANSFORM installed PREPEND "${destdir}")
file(REMOVE ${installed})
file(GLOB_RECURSE left LIST_DIRECTORIES FALSE "${destdir}/*")
if(left)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "Removing what install_manifest.txt lists leaves:\n  ${left}")
endif()

data_snapshot(after)
data_run_checked(chmod -R u+w "${source}")
if(NOT before STREQUAL after)
  set(changed ${before} ${after})
  list(REMOVE_DUPLICATES changed)
  set(differences "")
  foreach(entry IN LISTS changed)
    if(NOT entry IN_LIST before OR NOT entry IN_LIST after)
      list(APPEND differences "${entry}")
    endif()
  endforeach()
  list(JOIN differences "\n  " differences)
  message(FATAL_ERROR "The build wrote into the sources:\n  ${differences}")
endif()
list(LENGTH installed count)
message(STATUS "${NAME}: built and tested read-only outside git; installed ${count} files and removed them all")
