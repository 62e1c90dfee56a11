# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GUARD=<cmake/tree-in-use.cmake> -D FIXTURE=<tests/tree-in-use>
#       -D WORK_DIR=<dir> -D GENERATOR=<generator> -D MAKE_PROGRAM=<program>
#       -P check-tree-in-use.cmake
#
# While one run configures a tree, or runs its ctest, a second ctest and a
# second configure of it must stop at once and name the first; the
# first's own nested ctest, beside another of its tests that works in the
# tree's top folder, must not. Once the first has ended, both run.
cmake_minimum_required(VERSION 3.25)

set(tree "${WORK_DIR}/tree")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(
    configure
    "${CMAKE_COMMAND}" -S "${FIXTURE}" -B "${tree}" -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DGUARD=${GUARD}" -DHOLD_CONFIGURE=OFF
)
set(ctest "${CMAKE_CTEST_COMMAND}" --test-dir "${tree}" --timeout 150)

# Whatever happens, the fixture's waits end.
function(fail)
  file(TOUCH "${tree}/release")
  message(FATAL_ERROR ${ARGN})
endfunction()

# run(<result-out> <output-out> <command>...)
function(run result_out output_out)
  execute_process(
      COMMAND ${ARGN}
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE out
      ERROR_VARIABLE err
      RESULT_VARIABLE result
      TIMEOUT 60
  )
  set("${result_out}" "${result}" PARENT_SCOPE)
  set("${output_out}" "${out}${err}" PARENT_SCOPE)
endfunction()

# wait_for(<file>): until <file> is there, for at most a minute.
function(wait_for file)
  foreach(tick RANGE 600)
    if(EXISTS "${file}")
      return()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  file(GLOB logs "${WORK_DIR}/*.log" "${tree}/*.log")
  set(found "")
  foreach(log IN LISTS logs)
    file(READ "${log}" text)
    string(APPEND found "${log}:\n${text}\n")
  endforeach()
  fail("no ${file} after a minute:\n${found}")
endfunction()

# first(<pid-out> <ready-file> <command>...): starts <command> as the first
# run, in a session of its own so that this script goes on, once
# <ready-file> is there; its log is first.log.
function(first pid_out ready)
  file(REMOVE "${ready}" "${tree}/release")
  execute_process(
      COMMAND setsid -f sh -c [[echo $$ >"$0.pid"; exec "$@" >"$0.log" 2>&1]] "${WORK_DIR}/first" ${ARGN}
      INPUT_FILE /dev/null
      OUTPUT_QUIET ERROR_QUIET
  )
  wait_for("${ready}")
  file(STRINGS "${WORK_DIR}/first.pid" pid)
  set("${pid_out}" "${pid}" PARENT_SCOPE)
endfunction()

# end_first(<pid> <expected>): lets it end, and holds its log to the
# regular expression <expected>.
function(end_first pid expected)
  file(TOUCH "${tree}/release")
  foreach(tick RANGE 600)
    if(NOT EXISTS "/proc/${pid}")
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  file(READ "${WORK_DIR}/first.log" log)
  if(NOT log MATCHES "${expected}")
    fail("the first run did not end as it should:\n${log}")
  endif()
endfunction()

# expect_refused(<pid> <what>): a second ctest and configure beside the
# first run, of PID <pid>, as it <what>.
function(expect_refused pid what)
  foreach(second IN ITEMS ctest configure)
    run(result said ${${second}})
    string(REGEX REPLACE "[ \n]+" " " flat "${said}")
    if(result EQUAL 0 OR NOT flat MATCHES "is in use by another run.* PID ${pid}: ")
      fail("a ${second} beside the first run, as it ${what}, exited ${result}, saying:\n${said}")
    endif()
  endforeach()
  if(EXISTS "${tree}/Testing/Temporary/LastTestsFailed.log")
    fail("a ctest beside the first run, as it ${what}, ran tests")
  endif()
endfunction()

run(result said ${configure})
if(NOT result EQUAL 0)
  fail("configuring ${tree} failed (${result}):\n${said}")
endif()

first(pid "${tree}/configuring" ${configure} -DHOLD_CONFIGURE=ON)
expect_refused("${pid}" configures)
end_first("${pid}" "Generating done")

first(pid "${tree}/held" ${ctest} --parallel 2)
expect_refused("${pid}" "runs its tests")
end_first("${pid}" "100% tests passed")

# Nothing is left behind that a later run would take for the first.
foreach(again IN ITEMS configure ctest)
  run(result said ${${again}})
  if(NOT result EQUAL 0)
    fail("a ${again} once the first run had ended exited ${result}:\n${said}")
  endif()
endforeach()
