# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D TREE=<windows tree> -D CPACK=<cpack> -D OPENSSL=<openssl>
#       -D OSSLSIGNCODE=<osslsigncode> -D CERTIFICATE=<file> -D KEY=<file>
#       -D SIGNED_DIR=<dir> -D PACKAGES=<file name;...>
#       -D PROGRAM=<bin/data-report.exe> -D BUILT=<the tree's data-report.exe>
#       -D SIGN_SCRIPT=<cmake/pack/authenticode-sign.cmake> -P authenticode.cmake
#
# The tree's packages signed as a releaser's would be, with a throwaway
# certificate and key that this makes (RSA, no passphrase) as CERTIFICATE
# and KEY: cpack packs the tree twice with them, into SIGNED_DIR and a
# folder beside it. Each package of PACKAGES is made, both runs give the
# same bytes, and osslsigncode verifies against the certificate every
# program and DLL in the .zip (PROGRAM among them) and every installer.
# The certificate and key as one PKCS#12 file sign the program BUILT alike.
# SIGNED_DIR stays, with the certificate, for the installer's case signed
# (installer.cmake), which verifies the uninstaller that it writes.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/authenticode-verify.cmake")

cmake_path(GET CERTIFICATE PARENT_PATH work_dir)
set(again "${SIGNED_DIR}-again")
file(REMOVE_RECURSE "${work_dir}")
file(MAKE_DIRECTORY "${work_dir}")
set(certificate "${CERTIFICATE}")
data_run_checked(
    "${OPENSSL}" req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=data-report test signer"
    -addext "extendedKeyUsage=codeSigning" -keyout "${KEY}" -out "${certificate}"
    OUTPUT_VARIABLE ignored
)

# verify(<file>): osslsigncode finds a signature of <file> that the
# certificate signed.
function(verify file)
  data_verify_authenticode("${OSSLSIGNCODE}" "${certificate}" "${file}" "${file}")
endfunction()

foreach(dir IN ITEMS "${SIGNED_DIR}" "${again}")
  data_run_checked(
      "${CPACK}" --config "${TREE}/CPackConfig.cmake" -B "${dir}"
      -D "CPACK_DATA_AUTHENTICODE_CERTIFICATE=${certificate}"
      -D "CPACK_DATA_AUTHENTICODE_KEY=${KEY}"
      # The tree's own manifest is of the tree's own installer.
      -D "CPACK_DATA_WINGET_DIR=${dir}/winget"
      OUTPUT_VARIABLE output
  )
endforeach()

foreach(package IN LISTS PACKAGES)
  set(file "${SIGNED_DIR}/${package}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "cpack made no ${package} in ${SIGNED_DIR}")
  endif()
  file(SHA256 "${file}" one)
  file(SHA256 "${again}/${package}" two)
  if(NOT one STREQUAL two)
    message(FATAL_ERROR "${package}, signed twice with one certificate, differs: ${SIGNED_DIR} and ${again}")
  endif()
  if(package MATCHES "\\.zip$")
    set(unpacked "${work_dir}/unpacked")
    file(MAKE_DIRECTORY "${unpacked}")
    data_run_checked("${CMAKE_COMMAND}" -E tar xf "${file}" WORKING_DIRECTORY "${unpacked}")
    file(GLOB_RECURSE binaries RELATIVE "${unpacked}" "${unpacked}/*.exe" "${unpacked}/*.dll")
    # Below the folder named after the file.
    string(REGEX REPLACE "\\.zip$" "/" top "${package}")
    list(TRANSFORM binaries REPLACE "^${top}" "" OUTPUT_VARIABLE names)
    if(NOT PROGRAM IN_LIST names)
      message(FATAL_ERROR "${package} holds no ${PROGRAM}: [${binaries}]")
    endif()
    foreach(binary IN LISTS binaries)
      verify("${unpacked}/${binary}")
    endforeach()
    file(REMOVE_RECURSE "${unpacked}")
  else()
    verify("${file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${again}")

cmake_path(REPLACE_EXTENSION CERTIFICATE .p12 OUTPUT_VARIABLE pkcs12)
data_run_checked(
    "${OPENSSL}" pkcs12 -export -in "${CERTIFICATE}" -inkey "${KEY}" -passout pass: -out "${pkcs12}"
    OUTPUT_VARIABLE ignored
)
set(signed "${work_dir}/pkcs12.exe")
data_run_checked(
    "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=1700000000
    "${CMAKE_COMMAND}" -D "FILE=${BUILT}" -D "OUT=${signed}"
    -D "CPACK_DATA_AUTHENTICODE_CERTIFICATE=${pkcs12}" -D CPACK_DATA_AUTHENTICODE_PKCS12=ON
    -D "CPACK_DATA_OSSLSIGNCODE=${OSSLSIGNCODE}" -D "CPACK_DATA_AUTHENTICODE_DESCRIPTION=test"
    -P "${SIGN_SCRIPT}"
)
verify("${signed}")
file(REMOVE "${signed}")
