# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D README=<README.md> -D REPORT=<expected-report.txt>
#       -D DIAGNOSTIC=<expected-diagnostic.txt>
#       -D BUILD_PACKAGES=<package;...> -D ARCHES=<arch;...>
#       -D PORTS=<arch;...> -P check-readme.cmake
#
# Holds what the README shows to where it is stated: its example output to
# the expected report and diagnostic, the byte counts to that report's size
# with LF and with CR LF line ends, its install command to the packages the
# build needs, and its platforms to the cross architectures, Debian's
# release architectures apart from its ports (cmake/tools.cmake).
cmake_minimum_required(VERSION 3.25)

file(READ "${README}" readme)
file(READ "${REPORT}" report)
file(READ "${DIAGNOSTIC}" diagnostic)
string(LENGTH "${report}" lf_bytes)
string(REGEX MATCHALL "\n" line_ends "${report}")
list(LENGTH line_ends lines)
math(EXPR crlf_bytes "${lf_bytes} + ${lines}")
list(JOIN BUILD_PACKAGES " " packages)
list(REMOVE_ITEM ARCHES ${PORTS})
list(JOIN ARCHES ", " arches)
list(JOIN PORTS ", " ports)

set(problems "")
foreach(shown IN ITEMS report diagnostic)
  string(FIND "${readme}" "\n```\n${${shown}}```\n" at)
  if(at EQUAL -1)
    list(APPEND problems "no code block that shows the expected ${shown} exactly")
  endif()
endforeach()
set(phrases
    "the same ${lf_bytes} bytes" "CR LF (${crlf_bytes} bytes)" "sudo apt-get install cmake ${packages}\n"
    "release architectures: ${arches} |" "ports: ${ports} |"
)
foreach(phrase IN LISTS phrases)
  string(FIND "${readme}" "${phrase}" at)
  if(at EQUAL -1)
    list(APPEND problems "no \"${phrase}\"")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${README}:\n  ${problems}")
endif()
