# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D TOOLCHAIN=<windows.cmake> -D NINJA=<ninja>
#       -D OPENSSL=<openssl> -D WORK_DIR=<dir> -P authenticode-settings.cmake
#
# What a Windows tree's configure makes of the signing settings
# (cmake/authenticode.cmake), one scratch tree a case: without a
# certificate it configures and says that its artefacts are unsigned;
# asked to sign (data_SIGNING_REQUIRED) without one, or given one it cannot use, it
# stops at configure, naming the setting, and its tree holds no CPack
# configuration to pack from; given a PEM certificate and key, or a PKCS#12
# file, it configures and says what it signs with.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(pem "${WORK_DIR}/certificate.pem")
set(key "${WORK_DIR}/key.pem")
set(p12 "${WORK_DIR}/certificate.p12")
data_run_checked(
    "${OPENSSL}" req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=data-report test signer"
    -keyout "${key}" -out "${pem}" OUTPUT_VARIABLE ignored
)
data_run_checked(
    "${OPENSSL}" pkcs12 -export -in "${pem}" -inkey "${key}" -passout pass: -out "${p12}"
    OUTPUT_VARIABLE ignored
)

set(certificate data_SIGNING_AUTHENTICODE_CERTIFICATE)
set(private data_SIGNING_AUTHENTICODE_KEY)
# Each case: its name, whether configure succeeds, what its output must
# say, and its settings, each a field.
set(
    cases
    "unsigned|1|Unsigned Windows artefacts: no ${certificate}|-Ddata_SIGNING_REQUIRED=OFF"
    "asked-unsigned|0|Cannot sign the Windows artefacts: no ${certificate}|-Ddata_SIGNING_REQUIRED=ON"
    "missing|0|${WORK_DIR}/none.pem does not exist|-D${certificate}=${WORK_DIR}/none.pem|-D${private}=${key}"
    "no-key|0|needs its key in ${private}|-D${certificate}=${pem}"
    "pkcs12-and-key|0|${private} must be empty|-D${certificate}=${p12}|-D${private}=${key}"
    "pem|1|signed with the Authenticode certificate ${pem}|-Ddata_SIGNING_REQUIRED=ON|-D${certificate}=${pem}|-D${private}=${key}"
    "pkcs12|1|signed with the Authenticode certificate ${p12}|-Ddata_SIGNING_REQUIRED=ON|-D${certificate}=${p12}"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 succeeds)
  list(GET fields 2 says)
  list(SUBLIST fields 3 -1 settings)
  set(tree "${WORK_DIR}/${name}")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${tree}" -G Ninja
      "-DCMAKE_MAKE_PROGRAM=${NINJA}" "--toolchain=${TOOLCHAIN}" -DCMAKE_BUILD_TYPE=Release ${settings}
      INPUT_FILE /dev/null
      RESULT_VARIABLE result
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
  )
  # Messages wrap at CMake's width.
  string(REGEX REPLACE "[ \n]+" " " flat "${output}")
  string(FIND "${flat}" "${says}" at)
  if(succeeds)
    set(outcome result EQUAL 0)
  else()
    set(outcome NOT result EQUAL 0 AND NOT EXISTS "${tree}/CPackConfig.cmake")
  endif()
  if(NOT (${outcome}) OR at EQUAL -1)
    message(FATAL_ERROR "The case ${name} configured with status ${result}, not as expected (succeeds: ${succeeds}), or did not say \"${says}\":\n${output}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
