# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# How the suite registers its tests: data_add_test() and
# data_check_locales(), on the tool and feature tables of cmake/tools.cmake,
# whose data_find_tool() finds the programs they need.
# Every test is added by one call of data_add_test(), which says what the
# test needs and adds either the test or, where that is missing, its skip
# with the command that installs the package.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/tools.cmake")

# Each test's bound, in seconds, where its call gives none, and what a
# nested ctest passes down: ten times the slowest such test's minute on a
# loaded machine, so that a hang fails as one and a slow machine does not.
# A test that builds and tests a whole tree of its own gives more.
set(data_TEST_TIMEOUT 600)

# data_add_test(<name> [NEEDS <var>...] [LACKING <reason>] COMMAND <arg>...
#               [WORKING_DIRECTORY <dir>] [TIMEOUT <seconds>]
#               [PROPERTIES <name> <value>...])
#
# Adds the test <name>, which needs the programs found by data_find_tool()
# into <var>... . Where one is missing, or LACKING gives a reason that this
# tree cannot run it, <name> is added instead as a test that CTest reports
# as skipped, with what is missing and how to install it. Either way it is
# labelled with what it needs (needs:<var>), so that a tree without the
# tools knows which tests must be skipped, and it runs in the C locale with
# LANGUAGE unset, whatever the user's, so that the tools whose output it
# reads (readelf, lintian, rpm, groff...) print it untranslated. It is
# stopped, and fails, after TIMEOUT seconds (data_TEST_TIMEOUT by default).
function(data_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LACKING;WORKING_DIRECTORY;TIMEOUT" "NEEDS;COMMAND;PROPERTIES")
  if(NOT DEFINED arg_TIMEOUT)
    set(arg_TIMEOUT ${data_TEST_TIMEOUT})
  endif()
  set(reasons "")
  set(labels "")
  foreach(var IN LISTS arg_NEEDS)
    if(NOT DEFINED "${var}")
      message(FATAL_ERROR "${name} needs ${var}: call data_find_tool(${var}) first")
    endif()
    list(APPEND labels "needs:${var}")
    if(NOT ${var})
      data_table_field(names data_TOOL_TABLE "${var}" 2)
      data_table_field(packages data_TOOL_TABLE "${var}" 1)
      string(REPLACE " " " or " names "${names}")
      separate_arguments(packages UNIX_COMMAND "${packages}")
      data_packages_hint(hint ${packages})
      list(APPEND reasons "${names} not found (install: ${hint})")
    endif()
  endforeach()
  # An empty reason leaves arg_LACKING unset: the keyword says it is needed.
  if("LACKING" IN_LIST ARGN)
    list(APPEND labels "needs:more")
  endif()
  if(DEFINED arg_LACKING)
    list(APPEND reasons "${arg_LACKING}")
  endif()

  if(reasons)
    list(JOIN reasons "; " reasons)
    data_report_missing("Skipping ${name}: ${reasons}")
    add_test(NAME "${name}" COMMAND "${CMAKE_COMMAND}" -E echo "skipped: ${reasons}")
    set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  else()
    set(directory "")
    if(DEFINED arg_WORKING_DIRECTORY)
      set(directory WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
    endif()
    add_test(NAME "${name}" COMMAND ${arg_COMMAND} ${directory})
    set_tests_properties("${name}" PROPERTIES TIMEOUT ${arg_TIMEOUT})
    if(arg_PROPERTIES)
      set_tests_properties("${name}" PROPERTIES ${arg_PROPERTIES})
    endif()
  endif()
  if(labels)
    set_property(TEST "${name}" APPEND PROPERTY LABELS ${labels})
  endif()
  set_property(TEST "${name}" APPEND PROPERTY ENVIRONMENT_MODIFICATION LC_ALL=set:C LANGUAGE=unset:)
endfunction()

# The locales are looked up by the end-to-end runner itself, which skips a
# case whose locale is missing; this only tells the developer at configure
# time, and stops CI.
function(data_check_locales)
  data_missing_locales(missing)
  if(missing)
    list(JOIN missing " and " names)
    data_install_hint(hint locales)
    data_report_missing("Skipping the end-to-end cases in ${names}: not installed; add them with: ${hint}")
  endif()
endfunction()
