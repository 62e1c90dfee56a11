# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D BUILD_DIR=<tree> -D CTEST=<ctest>
#       -P check-doc-tests.cmake
#
# Holds BUILDING.md's list of what a tree without developer mode tests (its
# bullet on -DBUILD_TESTING, for packagers) to what `ctest -N` lists in
# BUILD_DIR, such a tree: each test is named there, by its name or by its
# prefix (`unit.*`), and each name there is a test of the tree, but for one
# followed by a parenthesis, which says in which trees it is.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")

file(READ "${SOURCE_DIR}/BUILDING.md" building)
if(NOT building MATCHES "\n- `-DBUILD_TESTING=OFF`([^\n]|\n  )*")
  message(FATAL_ERROR "BUILDING.md has no bullet \"- `-DBUILD_TESTING=OFF` ...\", whose list of tests this checks")
endif()
set(bullet "${CMAKE_MATCH_0}")
string(REGEX REPLACE "\n +" " " bullet "${bullet}")
string(REGEX MATCHALL "`[a-z][a-z-]*[.][a-z*][a-z_.*-]*`( [(])?" entries "${bullet}")
set(listed "")
set(everywhere "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "`([^`]*)`" _ "${entry}")
  set(name "${CMAKE_MATCH_1}")
  list(APPEND listed "${name}")
  if(NOT entry MATCHES "[(]$")
    list(APPEND everywhere "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES listed)
list(REMOVE_DUPLICATES everywhere)
if(NOT listed)
  message(FATAL_ERROR "BUILDING.md's bullet on -DBUILD_TESTING names no tests:\n${bullet}")
endif()

data_run_checked("${CTEST}" -N --test-dir "${BUILD_DIR}" OUTPUT_VARIABLE listing)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
list(TRANSFORM tests REPLACE "^Test +#[0-9]+: " "")
# GoogleTest's cases are listed once their programs are built.
set(unbuilt ${tests})
list(FILTER unbuilt INCLUDE REGEX "_NOT_BUILT$")
if(unbuilt)
  list(REMOVE_DUPLICATES unbuilt)
  list(JOIN unbuilt ", " unbuilt)
  message(FATAL_ERROR "${BUILD_DIR} is not built, so ctest -N lists ${unbuilt} instead of its cases: build it first")
endif()

# Whether <test> is <name>, or begins with the prefix of <name>.*.
function(data_names out test name)
  set(match FALSE)
  if(name MATCHES "^(.*[.])[*]$")
    string(FIND "${test}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL 0)
      set(match TRUE)
    endif()
  elseif(test STREQUAL name)
    set(match TRUE)
  endif()
  set("${out}" "${match}" PARENT_SCOPE)
endfunction()

# One pass over the pairs: the tests that some name covers, and the names
# that cover some test.
set(named "")
set(used "")
foreach(test IN LISTS tests)
  foreach(name IN LISTS listed)
    data_names(match "${test}" "${name}")
    if(match)
      list(APPEND named "${test}")
      list(APPEND used "${name}")
    endif()
  endforeach()
endforeach()
set(problems "")
foreach(test IN LISTS tests)
  if(NOT test IN_LIST named)
    list(APPEND problems "${test} is a test of the tree, but BUILDING.md does not name it")
  endif()
endforeach()
foreach(name IN LISTS everywhere)
  if(NOT name IN_LIST used)
    list(APPEND problems "BUILDING.md names ${name}, which is no test of the tree (a parenthesis after it would say where it is)")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "BUILDING.md's list of a distribution build's tests, and ctest -N in ${BUILD_DIR}:\n  ${problems}")
endif()
list(LENGTH tests count)
message(STATUS "BUILDING.md names each of the tree's ${count} tests")
