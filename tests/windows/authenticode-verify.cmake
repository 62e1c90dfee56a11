# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# For the scripts that check what the Windows tree signs (authenticode.cmake,
# installer.cmake): data_verify_authenticode(<osslsigncode> <certificate>
# <file> <what>) stops, naming <what>, unless osslsigncode finds a
# signature of <file> that <certificate> made.
function(data_verify_authenticode osslsigncode certificate file what)
  execute_process(
      COMMAND "${osslsigncode}" verify -CAfile "${certificate}" -in "${file}"
      RESULT_VARIABLE result
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
  )
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "osslsigncode verify fails on ${what} (${result}):\n${output}")
  endif()
endfunction()
