# data_add_e2e_suite(<prefix> PROGRAM <target-or-path> [LAUNCHER <command>...]
#                    [ARGS <runner option>...] [PROPERTIES <name> <value>...])
#
# Registers every case of the end-to-end runner, data_report_e2e
# (runner.cmake, or the WASI tree's host build of it), as <prefix>.<case>:
# the runner starts LAUNCHER (an emulator, Wine, Node.js; none for a native
# program) with PROGRAM, and takes ARGS (the line end, what a broken pipe
# does, ...) after the options every run takes: the expected report and
# diagnostic, and how to install a missing locale. Called once for each
# <prefix>: tests/linux/tests.cmake, tests/windows/host-tests.cmake,
# tests/wasi/e2e-tests.cmake.
include(GoogleTest)

function(data_add_e2e_suite prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM" "LAUNCHER;ARGS;PROPERTIES")
  set(program "${arg_PROGRAM}")
  get_target_property(imported_runner data_report_e2e IMPORTED)
  if(TARGET "${program}")
    set(program "$<TARGET_FILE:${arg_PROGRAM}>")
    get_target_property(imported_program "${arg_PROGRAM}" IMPORTED)
    if(NOT imported_runner AND NOT imported_program)
      add_dependencies(data_report_e2e "${arg_PROGRAM}")
    endif()
  endif()
  # A runner that another tree builds exists only once this one is built:
  # its cases are listed then.
  set(mode POST_BUILD)
  if(imported_runner)
    set(mode PRE_TEST)
  endif()
  set(properties "")
  if(arg_PROPERTIES)
    set(properties PROPERTIES ${arg_PROPERTIES})
  endif()
  data_install_hint(locale_hint locales)
  gtest_discover_tests(
      data_report_e2e
      DISCOVERY_MODE ${mode}
      TEST_PREFIX "${prefix}."
      EXTRA_ARGS
      "--report=${data_REPORT_FILE}" "--diagnostic=${data_DIAGNOSTIC_FILE}" "--locale-hint=${locale_hint}"
      ${arg_ARGS} -- ${arg_LAUNCHER} "${program}"
      ${properties}
  )
endfunction()
