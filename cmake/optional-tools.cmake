# data_find_tool(<var> NAMES <name>... [PATHS <dir>...] FOR <feature>
#                TESTS <test>...)
#
# Finds a tool that some tests need. A developer without it still gets a
# passing run, with <test>... reported as skipped and the reason printed:
# what is missing and the command that installs it (the packages of
# <feature> in cmake/prerequisites.cmake). Under CI (CI set in the
# environment) nothing may be skipped: a missing tool stops the configure
# step.
#
# Each directory that adds tests defers data_end_of_tests() to its end, past
# any early return: cmake_language(DEFER CALL data_end_of_tests).

include("${CMAKE_CURRENT_LIST_DIR}/provision.cmake")

# Warns about, or under CI refuses, a missing piece.
function(data_report_missing what)
  if(NOT "$ENV{CI}" STREQUAL "")
    message(FATAL_ERROR "CI must run every test, but ${what}")
  endif()
  message(WARNING "${what}")
endfunction()

# data_skip_tests(<reason> <test>...): reports <test>... as skipped, with
# <reason>, or under CI stops the configure step.
function(data_skip_tests reason)
  list(JOIN ARGN ", " tests)
  data_report_missing("Skipping ${tests}: ${reason}")
  foreach(test IN LISTS ARGN)
    # A test may need several tools: it is added once, with every reason.
    set_property(GLOBAL APPEND PROPERTY data_SKIPPED_TESTS "${test}")
    set_property(GLOBAL APPEND PROPERTY "data_SKIP_REASONS_${test}" "${reason}")
  endforeach()
endfunction()

function(data_find_tool var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOR" "NAMES;PATHS;TESTS")
  find_program("${var}" NAMES ${arg_NAMES} PATHS ${arg_PATHS})
  if(${var})
    return()
  endif()

  list(JOIN arg_NAMES " or " names)
  data_install_hint(hint "${arg_FOR}")
  data_skip_tests("${names} not found (install: ${hint})" ${arg_TESTS})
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

# data_end_of_tests(): adds the tests that data_skip_tests() reported as
# skipped, then makes every test of this directory run in the C locale with
# LANGUAGE unset, whatever the user's, so that the tools whose output the
# tests read (readelf, objdump, lintian, rpm, groff...) print it
# untranslated. The cases that GoogleTest lists at test time are not among
# them: the end-to-end runner sets each child's environment itself.
function(data_end_of_tests)
  get_property(skipped GLOBAL PROPERTY data_SKIPPED_TESTS)
  list(REMOVE_DUPLICATES skipped)
  foreach(test IN LISTS skipped)
    get_property(reasons GLOBAL PROPERTY "data_SKIP_REASONS_${test}")
    list(JOIN reasons "; " reasons)
    add_test(NAME "${test}" COMMAND "${CMAKE_COMMAND}" -E echo "skipped: ${reasons}")
    set_tests_properties("${test}" PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  endforeach()
  set_property(GLOBAL PROPERTY data_SKIPPED_TESTS "")

  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION LC_ALL=set:C LANGUAGE=unset:)
  endif()
endfunction()
