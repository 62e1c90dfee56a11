# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GUARD=<cmake/tree-in-use.cmake> -D FIXTURE=<tests/tree-in-use>
#       -D WORK_DIR=<dir> -P check-tree-in-use.cmake
#
# While one ctest runs in a tree, a second ctest and a configure of it
# must stop at once and name the first; the first's own nested ctest
# must not. Once the first has ended, the same ctest runs.
cmake_minimum_required(VERSION 3.25)

set(tree "${WORK_DIR}/tree")
file(REMOVE_RECURSE "${WORK_DIR}")
set(configure "${CMAKE_COMMAND}" -S "${FIXTURE}" -B "${tree}" "-DGUARD=${GUARD}")
execute_process(COMMAND ${configure} OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring ${tree} failed (${result})")
endif()

# wait_for(<file>): until <file> is there, for at most a minute.
function(wait_for file)
  foreach(tick RANGE 600)
    if(EXISTS "${file}")
      return()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  file(GLOB logs "${WORK_DIR}/*.log" "${tree}/*.log")
  foreach(log IN LISTS logs)
    file(READ "${log}" text)
    string(APPEND found "${log}:\n${text}\n")
  endforeach()
  file(TOUCH "${tree}/release")
  message(FATAL_ERROR "no ${file} after a minute:\n${found}")
endfunction()

# The first run, in a session of its own, so that this script goes on.
execute_process(
    COMMAND setsid -f sh -c [[echo $$ >"$2/first.pid"; exec ctest --test-dir "$1" >"$2/first.log" 2>&1]]
            first "${tree}" "${WORK_DIR}"
    INPUT_FILE /dev/null
    OUTPUT_QUIET ERROR_QUIET
)
wait_for("${WORK_DIR}/first.pid")
file(STRINGS "${WORK_DIR}/first.pid" first)
# Its test has run a nested ctest in the tree, which was let through.
wait_for("${tree}/held")

set(second_ctest "${CMAKE_CTEST_COMMAND}" --test-dir "${tree}")
foreach(second IN ITEMS second_ctest configure)
  execute_process(
      COMMAND ${${second}}
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE out
      ERROR_VARIABLE err
      RESULT_VARIABLE result
      TIMEOUT 60
  )
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(result EQUAL 0 OR NOT said MATCHES "is in use by another run.* PID ${first}: ctest --test-dir ")
    file(TOUCH "${tree}/release")
    message(FATAL_ERROR "${${second}} beside the run of PID ${first} exited ${result}, saying:\n${out}${err}")
  endif()
  if(EXISTS "${tree}/Testing/Temporary/LastTestsFailed.log")
    file(TOUCH "${tree}/release")
    message(FATAL_ERROR "${${second}} beside the run of PID ${first} ran tests")
  endif()
endforeach()

file(TOUCH "${tree}/release")
foreach(tick RANGE 600)
  if(NOT EXISTS "/proc/${first}")
    break()
  endif()
  execute_process(COMMAND sleep 0.1)
endforeach()
file(READ "${WORK_DIR}/first.log" log)
if(NOT log MATCHES "100% tests passed")
  message(FATAL_ERROR "the first run did not pass:\n${log}")
endif()
# Nothing is left behind that a later run would take for the first.
execute_process(COMMAND ${second_ctest} INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest after the first run had ended exited ${result}:\n${out}${err}")
endif()
