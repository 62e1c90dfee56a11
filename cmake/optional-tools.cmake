# data_find_tool(<var> NAMES <name>... INSTALL <hint> TESTS <test>...)
#
# Finds a tool that some tests need. A developer without it still gets a
# passing run, with <test>... reported as skipped and the reason printed.
# Under CI (CI set in the environment) nothing may be skipped: a missing tool
# stops the configure step.
function(data_find_tool var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INSTALL" "NAMES;PATHS;TESTS")
  find_program("${var}" NAMES ${arg_NAMES} PATHS ${arg_PATHS})
  if(${var})
    return()
  endif()

  list(JOIN arg_NAMES " or " names)
  set(reason "${names} not found (apt-get install ${arg_INSTALL})")
  if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "")
    message(FATAL_ERROR "CI must run every test, but ${reason}")
  endif()
  list(JOIN arg_TESTS ", " tests)
  message(WARNING "Skipping ${tests}: ${reason}")
  foreach(test IN LISTS arg_TESTS)
    add_test(NAME "${test}" COMMAND "${CMAKE_COMMAND}" -E echo "skipped: ${reason}")
    set_tests_properties("${test}" PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  endforeach()
endfunction()
