# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_run_checked(<command> [<arg>...] [OUTPUT_VARIABLE <var>]
#                  [WORKING_DIRECTORY <dir>] [TIMEOUT <seconds>])
#
# For -P scripts: runs a command with no standard input, and stops the script
# with the command, its status and everything it printed if it fails. With
# OUTPUT_VARIABLE, its standard output is handed back instead of shown. With
# TIMEOUT, a command still running after that many seconds is killed and
# fails, so that a hang names what it waited for.
function(data_run_checked)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT_VARIABLE;WORKING_DIRECTORY;TIMEOUT" "")
  set(directory "")
  if(DEFINED arg_WORKING_DIRECTORY)
    set(directory WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
  endif()
  set(timeout "")
  if(DEFINED arg_TIMEOUT)
    set(timeout TIMEOUT "${arg_TIMEOUT}")
  endif()
  if(DEFINED arg_OUTPUT_VARIABLE)
    set(streams OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  else()
    set(streams OUTPUT_VARIABLE errors ERROR_VARIABLE errors)
  endif()
  execute_process(
      COMMAND ${arg_UNPARSED_ARGUMENTS}
      ${directory}
      ${timeout}
      INPUT_FILE /dev/null
      ${streams}
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    list(JOIN arg_UNPARSED_ARGUMENTS " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${errors}")
  endif()
  if(DEFINED arg_OUTPUT_VARIABLE)
    set("${arg_OUTPUT_VARIABLE}" "${output}" PARENT_SCOPE)
  endif()
endfunction()
