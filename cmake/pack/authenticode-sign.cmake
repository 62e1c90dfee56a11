# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Authenticode signatures with osslsigncode, as cmake/authenticode.cmake
# sets them up, in either of two ways:
#
# - run by CPack before it packs (CPACK_PRE_BUILD_SCRIPTS): signs every
#   program and DLL that the package holds, as installed (and stripped)
#   into CPack's staging folder;
# - cmake -D FILE=<file> [-D OUT=<file>] -D CPACK_DATA_...=<value>...
#   -P authenticode-sign.cmake, as the installer's script runs it
#   (!finalize, !uninstfinalize, and on user-path.exe): signs FILE, in
#   place or into OUT.
#
# Reads the CPACK_DATA_AUTHENTICODE_* settings and CPACK_DATA_OSSLSIGNCODE;
# with no certificate it signs nothing, and says so. The signing time is
# SOURCE_DATE_EPOCH (cmake/pack/config.cmake sets it for CPack and what
# CPack runs), and no time-stamp server is asked, so that two builds with
# one certificate give the same bytes.
cmake_minimum_required(VERSION 3.25)

# authenticode_sign(<in> <out>): <out> is <in> signed, SHA-256.
function(authenticode_sign in out)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set, and the signature of ${in} would carry the clock's time")
  endif()
  if(CPACK_DATA_AUTHENTICODE_PKCS12)
    set(credentials -pkcs12 "${CPACK_DATA_AUTHENTICODE_CERTIFICATE}")
  else()
    set(credentials -certs "${CPACK_DATA_AUTHENTICODE_CERTIFICATE}" -key "${CPACK_DATA_AUTHENTICODE_KEY}")
  endif()
  if(NOT "${CPACK_DATA_AUTHENTICODE_PASSPHRASE_FILE}" STREQUAL "")
    list(APPEND credentials -readpass "${CPACK_DATA_AUTHENTICODE_PASSPHRASE_FILE}")
  endif()
  set(about -n "${CPACK_DATA_AUTHENTICODE_DESCRIPTION}")
  if(NOT "${CPACK_DATA_AUTHENTICODE_URL}" STREQUAL "")
    list(APPEND about -i "${CPACK_DATA_AUTHENTICODE_URL}")
  endif()
  # osslsigncode writes a new file; one that fails leaves none behind.
  set(signed "${out}.signing")
  file(REMOVE "${signed}")
  execute_process(
      COMMAND "${CPACK_DATA_OSSLSIGNCODE}" sign ${credentials} -h sha256 -time "${epoch}" ${about}
      -in "${in}" -out "${signed}"
      RESULT_VARIABLE result
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
  )
  if(NOT result EQUAL 0)
    file(REMOVE "${signed}")
    message(FATAL_ERROR "osslsigncode could not sign ${in} (${result}):\n${output}")
  endif()
  file(RENAME "${signed}" "${out}")
endfunction()

if(DEFINED FILE)
  if(NOT DEFINED OUT)
    set(OUT "${FILE}")
  endif()
  authenticode_sign("${FILE}" "${OUT}")
  return()
endif()

if("${CPACK_DATA_AUTHENTICODE_CERTIFICATE}" STREQUAL "")
  message(STATUS "Unsigned: the programs of ${CPACK_GENERATOR} (no Authenticode certificate)")
  return()
endif()
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_DIRECTORY}/*.dll")
if(NOT binaries)
  message(FATAL_ERROR "No program to sign in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(binary IN LISTS binaries)
  authenticode_sign("${binary}" "${binary}")
  file(RELATIVE_PATH name "${CPACK_TEMPORARY_DIRECTORY}" "${binary}")
  message(STATUS "Signed for ${CPACK_GENERATOR}: ${name}")
endforeach()
