# cmake -D ACTION=<format-check|format-fix|tidy|cppcheck|shellcheck> -D TOOL=<program>
#       -D SOURCE_DIR=<dir> -D BUILD_DIR=<dir> -D FILE_LISTS=<file>
#       [-D FILES=<file;...>] -P lint.cmake
#
# One entry point for each lint gate, shared by the CMake targets and the
# tests so that a contributor runs exactly what CI runs. FILE_LISTS holds the
# files of each action, worked out by the configure step; FILES narrows an
# action to some of them, so that the tests can run clang-tidy on each file
# in parallel.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

foreach(required IN ITEMS ACTION TOOL SOURCE_DIR BUILD_DIR FILE_LISTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

include("${FILE_LISTS}")
set(files "${${ACTION}_files}")
if(DEFINED FILES)
  set(files "${FILES}")
endif()

if(ACTION STREQUAL "format-check")
  set(command "${TOOL}" --dry-run --Werror ${files})
elseif(ACTION STREQUAL "format-fix")
  set(command "${TOOL}" -i ${files})
elseif(ACTION STREQUAL "tidy")
  set(command "${TOOL}" -p "${BUILD_DIR}" --quiet ${files})
elseif(ACTION STREQUAL "cppcheck")
  set(
      command "${TOOL}"
      --enable=warning,style,performance,portability
      --error-exitcode=1 --inline-suppr --quiet
      --std=c++98 --language=c++
      -I include
      ${files}
  )
elseif(ACTION STREQUAL "shellcheck")
  set(command "${TOOL}" ${files})
else()
  message(FATAL_ERROR "unknown ACTION: ${ACTION}")
endif()

data_run_checked(${command} WORKING_DIRECTORY "${SOURCE_DIR}")
