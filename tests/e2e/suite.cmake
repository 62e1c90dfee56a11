# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_add_e2e_suite(<prefix> PROGRAM <target-or-path> [NEEDS <var>...]
#                    [LAUNCHER <command>...] [ARGS <runner option>...]
#                    [PROPERTIES <name> <value>...])
#
# Registers every case of the end-to-end runner data_report_e2e (runner.cmake,
# or the WASI tree's host build of it) as <prefix>.<case>: the runner starts
# PROGRAM through LAUNCHER (an emulator, Wine, Node.js), with the platform's
# ARGS after the options every run takes. Where a program of NEEDS
# (data_find_tool()) is missing, one skipped test, <prefix>.e2e, stands for
# the cases, which the runner cannot list here. Called once for each prefix, in
# tests/linux/tests.cmake, tests/windows/host-tests.cmake and
# tests/wasi/e2e-tests.cmake.
include(GoogleTest)

function(data_add_e2e_suite prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM" "NEEDS;LAUNCHER;ARGS;PROPERTIES")
  foreach(var IN LISTS arg_NEEDS)
    if(NOT ${var})
      data_add_test("${prefix}.e2e" NEEDS ${arg_NEEDS} COMMAND "")
      return()
    endif()
  endforeach()
  set(program "${arg_PROGRAM}")
  get_target_property(imported_runner data_report_e2e IMPORTED)
  # A runner that another tree builds exists only once this one is built:
  # its cases are listed then.
  set(mode PRE_TEST)
  if(NOT imported_runner)
    set(mode POST_BUILD)
    if(TARGET "${program}")
      add_dependencies(data_report_e2e "${program}")
    endif()
  endif()
  if(TARGET "${program}")
    set(program "$<TARGET_FILE:${program}>")
  endif()
  data_install_hint(locale_hint locales)
  gtest_discover_tests(
      data_report_e2e
      DISCOVERY_MODE ${mode}
      TEST_PREFIX "${prefix}."
      EXTRA_ARGS
      "--report=${data_REPORT_FILE}" "--diagnostic=${data_DIAGNOSTIC_FILE}" "--locale-hint=${locale_hint}"
      ${arg_ARGS} -- ${arg_LAUNCHER} "${program}"
      PROPERTIES TIMEOUT ${data_TEST_TIMEOUT} ${arg_PROPERTIES}
  )
endfunction()
