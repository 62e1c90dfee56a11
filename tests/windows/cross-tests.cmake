# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The cross build's own check: what the .exe, and a DLL build's data.dll,
# need from the system. Their behaviour is tested from the host build,
# which runs them under Wine.
set(shipped windows.imports data-report)
if(data_SHARED)
  list(APPEND shipped windows.imports-dll data_data)
  # The program linked against data.dll, beside it, as other programs use
  # the DLL: the host build runs the end-to-end suite on it too.
  data_add_report_program(data-report-dll data::data)
  set_target_properties(data-report-dll PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
  # Its runtimes linked in, as the shipped program's are: data.dll is the
  # one DLL it may need beyond Windows' own.
  target_link_options(data-report-dll PRIVATE -static)
endif()
while(shipped)
  list(POP_FRONT shipped name target)
  data_add_test(
      "${name}"
      COMMAND "${CMAKE_COMMAND}"
      -D "OBJDUMP=${CMAKE_OBJDUMP}"
      -D "PROGRAM=$<TARGET_FILE:${target}>"
      -P "${CMAKE_CURRENT_SOURCE_DIR}/windows/check-imports.cmake"
  )
endwhile()
