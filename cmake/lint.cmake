# cmake -D ACTION=<format-check|format-fix|tidy|cppcheck> -D SOURCE_DIR=<dir>
#       [-D BUILD_DIR=<dir>] [-D FILES=<file;...>] -D TOOL=<program>
#       -P lint.cmake
#
# One entry point for each lint gate, shared by the CMake targets and the
# tests so that a contributor runs exactly what CI runs.
cmake_minimum_required(VERSION 3.25)

foreach(required IN ITEMS ACTION SOURCE_DIR TOOL)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

# Every C and C++ file of ours; build trees are never scanned.
file(
    GLOB_RECURSE all_files
    LIST_DIRECTORIES FALSE
    RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.c" "${SOURCE_DIR}/*.cpp"
)
list(FILTER all_files EXCLUDE REGEX "^(build|\\.git)/")
list(SORT all_files)

# Files the build compiles, and so the compile database knows.
set(compiled_files "${all_files}")
list(FILTER compiled_files INCLUDE REGEX "\\.cpp$")
list(FILTER compiled_files EXCLUDE REGEX "^(tests/consumer|bench)/")

# FILES narrows clang-tidy to some files, so that the tests can run it on
# each file in parallel.
if(DEFINED FILES)
  set(compiled_files "${FILES}")
endif()

if(ACTION STREQUAL "format-check")
  set(command "${TOOL}" --dry-run --Werror ${all_files})
elseif(ACTION STREQUAL "format-fix")
  set(command "${TOOL}" -i ${all_files})
elseif(ACTION STREQUAL "tidy")
  set(command "${TOOL}" -p "${BUILD_DIR}" --quiet ${compiled_files})
elseif(ACTION STREQUAL "cppcheck")
  set(
      command "${TOOL}"
      --enable=warning,style,performance,portability
      --error-exitcode=1 --inline-suppr --quiet
      --std=c++98 --language=c++
      -I include
      src/Data.cpp main.cpp
  )
else()
  message(FATAL_ERROR "unknown ACTION: ${ACTION}")
endif()

execute_process(
    COMMAND ${command}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${ACTION} failed (${result})")
endif()
