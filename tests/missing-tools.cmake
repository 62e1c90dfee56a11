# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D WORK_DIR=<dir> -D GENERATOR=<gen>
#       -D MAKE_PROGRAM=<path> -D CXX=<path> -D AR=<path> -D RANLIB=<path>
#       -D GZIP=<path>
#       -D CONFIG=<cfg> -P missing-tools.cmake
#
# A machine that has only CMake, the compiler and GoogleTest: configures the
# project in a scratch tree with every other program out of sight, and with
# nothing installed, then runs its suite with the locale archive hidden too.
# Configure must succeed, each test that needs a hidden piece must come out
# Skipped with the command that installs it, and every other test must pass.
# With CI set, the same configure step must stop instead.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/tools.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/list-safe.cmake")

set(tree "${WORK_DIR}/build")
set(no_locales "${WORK_DIR}/no-locales")
set(junit "${WORK_DIR}/results.xml")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${no_locales}")
# An empty LOCPATH hides the locale archive, but glibc still finds locales
# kept as folders in /usr/lib/locale (Debian's locales-all): the scratch
# tree's tests run with it, and so does the look-up below that says which
# locale cases they must skip.
set(out_of_sight "LOCPATH=${no_locales}")

# Every directory a program could be found in; the build tools the scratch
# tree needs are handed to it by full path instead.
set(hidden /bin /sbin /usr/bin /usr/sbin /usr/local/bin /usr/local/sbin /usr/lib/wine)
string(REPLACE ":" ";" path "$ENV{PATH}")
list(APPEND hidden ${path})
list(REMOVE_DUPLICATES hidden)

# One argument, though it holds a list.
string(REPLACE ";" "\\;" hidden_argument "${hidden}")
set(configure
    "${CMAKE_COMMAND}"
    -S "${SOURCE_DIR}"
    -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
    "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DCMAKE_AR=${AR}"
    "-DCMAKE_RANLIB=${RANLIB}"
    "-Ddata_GZIP=${GZIP}"
    "-DCMAKE_BUILD_TYPE=${CONFIG}"
    "-DCMAKE_IGNORE_PATH=${hidden_argument}"
    -Ddata_DEVELOPER_MODE=ON
    -Ddata_PROVISION=OFF
    -Ddata_TEST_MISSING_TOOLS=OFF
)

# Under CI nothing may be skipped: the same tree refuses to configure.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env CI=true ${configure} -B "${WORK_DIR}/under CI"
    INPUT_FILE /dev/null
    OUTPUT_QUIET
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
)
if(result EQUAL 0 OR NOT errors MATCHES "CI must run every test, but Skipping ")
  message(FATAL_ERROR "Under CI, a tree without the optional tools configured (${result}):\n${errors}")
endif()

data_run_checked("${CMAKE_COMMAND}" -E env --unset=CI ${configure} -B "${tree}")
data_run_checked("${CMAKE_COMMAND}" --build "${tree}")
data_run_checked(
    "${CMAKE_COMMAND}" -E env --unset=CI "${out_of_sight}"
    "${CMAKE_CTEST_COMMAND}" --test-dir "${tree}" --parallel 2 --output-junit "${junit}"
)

# The JUnit report, one test case per element.
file(READ "${junit}" report)
data_list_safe(report "${report}")
string(REPLACE "<testcase " ";" cases "${report}")
list(POP_FRONT cases)

# The tests that say, where they are registered, that they need a tool
# (label needs:<var>): they, and only they, must be skipped here.
data_run_checked(
    "${CMAKE_CTEST_COMMAND}" --test-dir "${tree}" --show-only=json-v1
    OUTPUT_VARIABLE listing
)
set(needing "")
string(JSON count LENGTH "${listing}" tests)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${listing}" tests ${index} name)
  string(JSON properties ERROR_VARIABLE no_properties GET "${listing}" tests ${index} properties)
  if(no_properties)
    continue()
  endif()
  string(JSON property_count LENGTH "${properties}")
  math(EXPR last_property "${property_count} - 1")
  foreach(property RANGE ${last_property})
    string(JSON property_name GET "${properties}" ${property} name)
    if(property_name STREQUAL "LABELS")
      string(JSON labels GET "${properties}" ${property} value)
      if(labels MATCHES "\"needs:")
        list(APPEND needing "${name}")
      endif()
    endif()
  endforeach()
endforeach()
if(NOT needing)
  message(FATAL_ERROR "No test of ${tree} says it needs a tool")
endif()

# And these need none, so that the check below cannot pass by skipping all.
set(must_pass "^doc\\.readme$" "^unit\\." "^linux\\." "^linux-dynamic\\." "^consumer\\.(add_subdirectory|find_package)$")
# Each locale's cases, named as the end-to-end runner names them, are
# skipped exactly where glibc cannot find the locale out there; each pattern
# is tried before ^linux\., so it must match a case.
set(must_skip "")
data_missing_locales(missing_locales "${out_of_sight}")
data_locales(locales)
foreach(locale IN LISTS locales)
  string(MAKE_C_IDENTIFIER "Locale_${locale}" locale_case)
  set(pattern "/${locale_case}( |$)")
  if(locale IN_LIST missing_locales)
    list(APPEND must_skip "${pattern}")
  else()
    list(PREPEND must_pass "${pattern}")
  endif()
endforeach()
set(seen "")
set(problems "")
foreach(case IN LISTS cases)
  # The element's own attributes, in whatever order: its start tag.
  string(REGEX MATCH "^[^>]*" attributes "${case}")
  string(REGEX MATCH "(^| )name=\"([^\"]*)\"" _ "${attributes}")
  set(name "${CMAKE_MATCH_2}")
  string(REGEX MATCH "(^| )status=\"([^\"]*)\"" _ "${attributes}")
  set(status "${CMAKE_MATCH_2}")
  set(expected_skip FALSE)
  if(name IN_LIST needing)
    set(expected_skip TRUE)
  endif()
  foreach(pattern IN LISTS must_skip must_pass)
    if(name MATCHES "${pattern}")
      list(APPEND seen "${pattern}")
      if(pattern IN_LIST must_skip)
        set(expected_skip TRUE)
      endif()
      break()
    endif()
  endforeach()
  if(expected_skip)
    if(NOT status STREQUAL "notrun")
      list(APPEND problems "${name} should be skipped, but is ${status}")
    elseif(NOT case MATCHES "sudo (apt-get install --no-install-recommends [^ ]+[^ ]|cmake -D FEATURES=)")
      list(APPEND problems "${name} is skipped without the command that installs what it lacks")
    endif()
  elseif(NOT status STREQUAL "run")
    list(APPEND problems "${name} should pass, but is ${status}")
  endif()
endforeach()

foreach(pattern IN LISTS must_skip must_pass)
  if(NOT pattern IN_LIST seen)
    list(APPEND problems "no test matches ${pattern}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "On a machine without the optional tools:\n  ${problems}")
endif()
list(LENGTH cases count)
message(STATUS "Configured and ran ${count} tests with the optional tools and locales out of sight")
