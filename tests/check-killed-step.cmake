# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D WORKFLOW_SCRIPT=<.ci/workflow> -D FIXTURE=<tests/killed-step>
#       -D WORK_DIR=<dir> -D GENERATOR=<generator> -P check-killed-step.cmake
#
# .ci/workflow on a project whose build step is interrupted (SIGINT, as by
# Ctrl-C), or whose test step is killed (SIGKILL, as by the OOM killer)
# with a failing test still queued: each run must fail with the signal's
# status, say which step was killed, and run no step after it. And the
# check of a run of cmake --workflow itself must find its ctest killed.
cmake_minimum_required(VERSION 3.25)

# run_in_copy(<name> <command>...): runs <command> in a fresh copy of the
# fixture, WORK_DIR/<name>, with the tree's generator, which CMake takes
# from the environment (the fixture's presets name none). Hands back
# project, result, out and err.
function(run_in_copy name)
  set(project "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${project}")
  file(COPY "${FIXTURE}/" DESTINATION "${project}")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "CMAKE_GENERATOR=${GENERATOR}" ${ARGN}
      WORKING_DIRECTORY "${project}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE out
      ERROR_VARIABLE err
      RESULT_VARIABLE result
      TIMEOUT 120
  )
  foreach(name IN ITEMS project result out err)
    set("${name}" "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

# <workflow> <signal> <status>: 128 and the signal's number.
set(cases "build INT 130" "test KILL 137")
foreach(line IN LISTS cases)
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 workflow)
  list(GET fields 1 signal)
  list(GET fields 2 expected)
  run_in_copy("${workflow}" "${WORKFLOW_SCRIPT}" "${workflow}")
  if(NOT result STREQUAL expected)
    message(FATAL_ERROR "the workflow ${workflow}, whose ${workflow} step gets SIG${signal}, exited with [${result}], not ${expected}:\n${out}\n${err}")
  endif()
  if(NOT err MATCHES "the ${workflow} step ${workflow} of the workflow ${workflow} was killed by signal [0-9]+ \\(${signal}\\)")
    message(FATAL_ERROR "the workflow ${workflow} did not say which step was killed:\n${err}")
  endif()
  if(EXISTS "${project}/build/${workflow}/tests-ran")
    message(FATAL_ERROR "the workflow ${workflow} went on to its tests after its ${workflow} step was killed")
  endif()
endforeach()

# The README's way, cmake --workflow itself, whose own status is 0 where
# its ctest is killed: .ci/workflow --finished, on its output, must fail.
run_in_copy(finished "${CMAKE_COMMAND}" --workflow --preset test)
set(log "${project}/workflow.log")
file(WRITE "${log}" "${out}${err}")
execute_process(
    COMMAND "${WORKFLOW_SCRIPT}" --finished test "${log}"
    WORKING_DIRECTORY "${project}"
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE result
    TIMEOUT 120
)
if(result EQUAL 0 OR NOT err MATCHES "the test step test of the workflow test did not run to its end")
  file(READ "${log}" text)
  message(FATAL_ERROR "--finished took a workflow whose ctest was killed for a whole one (${result}):\n${err}\n${text}")
endif()
