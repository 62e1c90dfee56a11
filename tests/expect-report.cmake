# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_expect_report(<command>...): runs the program with no input; it must
# print the report of tests/expected-report.txt exactly, nothing on standard
# error, and exit with 0.
function(data_expect_report)
  execute_process(
      COMMAND ${ARGN}
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE out
      ERROR_VARIABLE err
      RESULT_VARIABLE result
  )
  file(READ "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/expected-report.txt" report)
  if(NOT result STREQUAL "0" OR NOT out STREQUAL report OR NOT err STREQUAL "")
    message(FATAL_ERROR "${ARGN} exited ${result}, printed [${out}] and on standard error [${err}]")
  endif()
endfunction()
