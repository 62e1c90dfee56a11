# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D OBJDUMP=<objdump> -D PROGRAM=<exe or dll> -P check-imports.cmake
#
# The .exe (or .dll) must load on a stock Windows: it may import only DLLs
# that ship with the system, never a MinGW runtime such as libstdc++-6.dll.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

data_run_checked("${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump)

string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(lines STREQUAL "")
  message(FATAL_ERROR "no imported DLLs found in ${PROGRAM}: is it a Windows program?")
endif()

set(system_dll "^(kernel32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+|ntdll|advapi32|user32|ws2_32|shell32|bcrypt)\\.dll$")
set(foreign "")
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" name)
  message(STATUS "imports ${dll}")
  if(NOT name MATCHES "${system_dll}")
    list(APPEND foreign "${dll}")
  endif()
endforeach()

if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not ship: ${foreign}")
endif()
