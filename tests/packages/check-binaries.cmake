# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ARCHIVE=<.tar.gz|.zip|.rpm;...> -D PROGRAM=<path> [-D LIBRARY=<path>]
#       -D VERSION=<x.y.z> -D READELF=<readelf> -D OBJDUMP=<objdump>
#       -D WORK_DIR=<dir> [-D ELF_CLASS=<ELF32|ELF64> -D ELF_MACHINE=<name>]
#       [-D RPM_ARCH=<arch>] [-D SHARED_LIBRARY=<path>] -P check-binaries.cmake
#
# Unpacks a package (or the RPMs that hold the program and the library) and
# checks the binaries in it for what the README says of them: stripped,
# hardened as its Security section claims, of the package's architecture,
# and on Windows carrying the version resource. PROGRAM and LIBRARY (the
# static library, where the package has one) are relative to the package's
# top folder (for an RPM, its prefix), and so is SHARED_LIBRARY, a shared
# build's libdata.so or data.dll.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(package IN LISTS ARCHIVE)
  data_unpack("${package}" "${WORK_DIR}")
endforeach()
file(GLOB top LIST_DIRECTORIES TRUE "${WORK_DIR}/*")
set(program "${top}/${PROGRAM}")
set(library "${top}/${LIBRARY}")

set(problems "")
function(expect what text pattern)
  if(NOT text MATCHES "${pattern}")
    set(problems ${problems} "${what}" PARENT_SCOPE)
  endif()
endfunction()
function(refuse what text pattern)
  if(text MATCHES "${pattern}")
    set(problems ${problems} "${what}" PARENT_SCOPE)
  endif()
endfunction()

# A Windows binary: address randomisation, no executable data, stripped.
function(expect_windows_binary what file)
  data_run_checked("${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE headers)
  foreach(flag IN ITEMS DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA)
    expect("${what} lacks ${flag}" "${headers}" "\n[ \t]*${flag}\n")
  endforeach()
  data_run_checked("${OBJDUMP}" -h "${file}" OUTPUT_VARIABLE sections)
  refuse("${what} carries debug information" "${sections}" " \\.debug_")
  data_run_checked("${OBJDUMP}" -t "${file}" OUTPUT_VARIABLE symbols)
  refuse("${what} carries a symbol table" "${symbols}" "\\[ *[0-9]+\\]")
  set(problems ${problems} PARENT_SCOPE)
endfunction()

if(PROGRAM MATCHES "\\.exe$")
  expect_windows_binary("the .exe" "${program}")
  if(SHARED_LIBRARY)
    expect_windows_binary("the DLL" "${top}/${SHARED_LIBRARY}")
  endif()
  # MinGW's libssp is linked in only for code built with the stack protector.
  file(STRINGS "${program}" stack_protector REGEX "stack smashing detected" LIMIT_COUNT 1)
  expect("the .exe lacks the stack protector's runtime" "${stack_protector}" ".")
  file(STRINGS "${program}" resource ENCODING UTF-16LE REGEX "^(ProductVersion|${VERSION})$")
  expect("the .exe has no version resource for ${VERSION}" "${resource}" "ProductVersion;${VERSION}")
  set(read_library "${OBJDUMP}" -h)
else()
  data_run_checked("${READELF}" -hlSW "${program}" OUTPUT_VARIABLE headers)
  if(ELF_CLASS)
    expect("the program is not ${ELF_CLASS}" "${headers}" "Class: +${ELF_CLASS}\n")
    expect("the program is not for ${ELF_MACHINE}" "${headers}" "Machine: +${ELF_MACHINE}\n")
  endif()
  # Static and not position-independent on purpose: start-up cost.
  expect("the program is not a static EXEC" "${headers}" "Type: +EXEC ")
  refuse("the program has an interpreter" "${headers}" "INTERP")
  expect("the program's stack is not marked non-executable" "${headers}" "GNU_STACK[^\n]* RW  ")
  expect("the program has no RELRO segment" "${headers}" "GNU_RELRO")
  refuse("the program carries a symbol table" "${headers}" " \\.symtab ")
  refuse("the program carries debug information" "${headers}" " \\.debug_")
  set(read_library "${READELF}" -SW)
endif()
if(RPM_ARCH)
  foreach(package IN LISTS ARCHIVE)
    data_run_checked(rpm -qp --qf "%{ARCH}" "${package}" OUTPUT_VARIABLE arch)
    if(NOT arch STREQUAL RPM_ARCH)
      list(APPEND problems "${package} is for ${arch}, its program for ${RPM_ARCH}")
    endif()
  endforeach()
endif()
if(SHARED_LIBRARY AND NOT PROGRAM MATCHES "\\.exe$")
  data_run_checked("${READELF}" -dlSW "${top}/${SHARED_LIBRARY}" OUTPUT_VARIABLE shared)
  expect("the shared library has no RELRO segment" "${shared}" "GNU_RELRO")
  expect("the shared library does not bind now" "${shared}" "\\(FLAGS\\)[^\n]*BIND_NOW")
  expect("the shared library's stack is not marked non-executable" "${shared}" "GNU_STACK[^\n]* RW  ")
  foreach(section IN ITEMS .symtab .comment)
    refuse("the shared library carries ${section}" "${shared}" " \\${section} ")
  endforeach()
  refuse("the shared library carries debug information" "${shared}" " \\.debug_")
endif()
if(LIBRARY)
  data_run_checked(${read_library} "${library}" OUTPUT_VARIABLE library_sections)
  refuse("the library's members carry .comment" "${library_sections}" " \\.comment ")
  refuse("the library carries debug information" "${library_sections}" " \\.debug_")
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "In ${ARCHIVE}:\n  ${problems}")
endif()
