# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SCRIPT=<packaging/debian/tests/installed-suite>
#       -D SOURCE_DIR=<sources> -D WORK_DIR=<dir> -P check-installed-suite.cmake
#
# The autopkgtest's script where it cannot do its job, as a packager may
# run it by hand: outside the sources it stops at once, status 2, and makes
# no folder; with no libdata installed in /usr it fails, and keeps the one
# folder it built in, which it names, for a look at the logs.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/tmp" "${WORK_DIR}/elsewhere")
set(env "${CMAKE_COMMAND}" -E env --unset=AUTOPKGTEST_TMP "TMPDIR=${WORK_DIR}/tmp")
set(problems "")

execute_process(
    COMMAND ${env} "${SCRIPT}"
    WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
)
file(GLOB made "${WORK_DIR}/tmp/*")
if(NOT result EQUAL 2 OR NOT errors MATCHES "run this from the top of the data-report sources" OR made)
  list(APPEND problems "outside the sources: status ${result}, made [${made}], said:\n${output}${errors}")
endif()

# Where the packages are installed, the suite would pass instead.
file(GLOB installed /usr/lib/*/cmake/data/dataConfig.cmake /usr/lib*/cmake/data/dataConfig.cmake)
if(installed)
  message(STATUS "skipped: libdata is installed in /usr (${installed}), so the suite would pass")
else()
  execute_process(
      COMMAND ${env} "${SCRIPT}"
      WORKING_DIRECTORY "${SOURCE_DIR}"
      OUTPUT_VARIABLE output
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
  )
  file(GLOB made "${WORK_DIR}/tmp/*")
  list(LENGTH made count)
  if(result EQUAL 0 OR NOT count EQUAL 1)
    list(APPEND problems "without libdata installed: status ${result}, made [${made}]")
  else()
    string(FIND "${output}" "installed-suite: building in ${made}\n" named)
    string(FIND "${errors}" "installed-suite: failed; ${made} is kept\n" kept)
    if(named EQUAL -1 OR kept EQUAL -1)
      list(APPEND problems "without libdata installed, it does not name ${made} as kept:\n${output}${errors}")
    endif()
  endif()
endif()

if(problems)
  list(JOIN problems "\n" problems)
  message(FATAL_ERROR "packaging/debian/tests/installed-suite: ${problems}")
endif()
