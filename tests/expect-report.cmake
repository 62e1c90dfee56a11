# data_expect_report(<command>...): runs the program with no input; it must
# print the report, exactly, nothing on standard error, and exit with 0.
function(data_expect_report)
  execute_process(
      COMMAND ${ARGN}
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE out
      ERROR_VARIABLE err
      RESULT_VARIABLE result
  )
  set(report "Podany dzien: 14\nPodany miesiac: 10\nPodany rok: 2012\n")
  if(NOT result STREQUAL "0" OR NOT out STREQUAL report OR NOT err STREQUAL "")
    message(FATAL_ERROR "${ARGN} exited ${result}, printed [${out}] and on standard error [${err}]")
  endif()
endfunction()
