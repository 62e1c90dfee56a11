# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D WORK_DIR=<dir> -D GENERATOR=<gen>
#       -D MAKE_PROGRAM=<path> -D CXX=<path> -P check-fortify.cmake
#
# The README's _FORTIFY_SOURCE, however the project is configured: each
# compile of the library and the program defines it exactly where it
# optimises (glibc's checks need the optimiser), and a configure with no
# build type optimises, as the release does. Debug, and None without a
# builder's -O, optimise nothing. The trees are configured only, without
# the tests and with no flags from the environment; the commands are their
# compile_commands.json. With Ninja, a multi-config tree too, where each
# configuration follows its own flags.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/dist/build-commands.cmake")

# <name>|<generator>|<optimised: yes, no, or - for each configuration's
# own>|<cache settings>
set(cases
    "no-build-type|${GENERATOR}|yes|"
    "release|${GENERATOR}|yes|-DCMAKE_BUILD_TYPE=Release"
    "debug|${GENERATOR}|no|-DCMAKE_BUILD_TYPE=Debug"
    "none|${GENERATOR}|no|-DCMAKE_BUILD_TYPE=None"
    "none-with-O2|${GENERATOR}|yes|-DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O2"
)
if(GENERATOR STREQUAL "Ninja")
  list(APPEND cases "multi-config|Ninja Multi-Config|-|")
endif()

set(problems "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields name generator optimised settings)
  separate_arguments(settings UNIX_COMMAND "${settings}")
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env --unset=CI --unset=CXXFLAGS --unset=CMAKE_BUILD_TYPE
      --unset=CMAKE_CONFIGURATION_TYPES
      "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${tree}" -G "${generator}"
      "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}"
      -Ddata_PROVISION=OFF -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${settings}
      INPUT_FILE /dev/null
      OUTPUT_QUIET
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The ${name} configure failed (${result}):\n${errors}")
  endif()
  file(READ "${tree}/compile_commands.json" database)
  string(JSON count LENGTH "${database}")
  set(commands "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON file GET "${database}" ${index} file)
      string(JSON command GET "${database}" ${index} command)
      if(file MATCHES "/(src/Data|main)[.]cpp$")
        list(APPEND commands "${command}")
      endif()
    endforeach()
  endif()
  if(NOT commands)
    list(APPEND problems "${name}: no compile command of src/Data.cpp or main.cpp in ${tree}/compile_commands.json")
    continue()
  endif()
  list(LENGTH commands count)
  message(STATUS "${name}: ${count} compile commands")
  data_check_fortify_optimised(${commands})
  foreach(command IN LISTS commands)
    data_flags_optimise(optimise "${command}")
    if(optimised STREQUAL "yes" AND NOT optimise)
      list(APPEND problems "${name}: no -O level in: ${command}")
    elseif(optimised STREQUAL "no" AND optimise)
      list(APPEND problems "${name}: an -O level in: ${command}")
    elseif(optimise AND NOT command MATCHES "-D_FORTIFY_SOURCE=[1-9]")
      list(APPEND problems "${name}: optimised, but no _FORTIFY_SOURCE in: ${command}")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The compile commands:\n  ${problems}")
endif()
list(LENGTH cases count)
message(STATUS "In ${count} configures, _FORTIFY_SOURCE exactly where the compile optimises; with no build type, it does")
