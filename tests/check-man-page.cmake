# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GROFF=<groff> -D PAGE=<file> -P check-man-page.cmake
#
# Renders the man page as man(1) would, with every groff warning on: any
# warning fails, and so does a missing section.
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${GROFF}" -man -Tutf8 -ww "${PAGE}"
    OUTPUT_VARIABLE page
    ERROR_VARIABLE warnings
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff failed (${result}):\n${warnings}")
endif()
# Bold and underlined text come as overstrikes: a character, a backspace,
# and the character again or an underscore.
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" page "${page}")
foreach(section IN ITEMS NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO")
  if(NOT page MATCHES "\n${section}\n")
    message(FATAL_ERROR "${PAGE} has no ${section} section:\n${page}")
  endif()
endforeach()
