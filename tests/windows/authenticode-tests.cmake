# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The Authenticode signatures of the Windows tree's packages
# (cmake/authenticode.cmake), with a throwaway certificate of the test's
# own: the tree itself is signed only with the releaser's, and its
# installer's Wine cases run on what it made, signed or not. The signed
# packs stay for the installer's case signed (installer-tests.cmake), which
# installs the signed installer and verifies the uninstaller it writes.
# Included by tests/packages/CMakeLists.txt.

# data_authenticode_test_files([CERTIFICATE <out>] [KEY <out>]
#                              [SIGNED_DIR <out>]): the test's throwaway
# certificate and key, and the folder of the packages it signed with them.
function(data_authenticode_test_files)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "CERTIFICATE;KEY;SIGNED_DIR" "")
  set(dir "${PROJECT_BINARY_DIR}/tests/packages/authenticode")
  set(certificate "${dir}/certificate.pem")
  set(key "${dir}/key.pem")
  set(signed "${dir}/one")
  data_set_outputs(CERTIFICATE certificate KEY key SIGNED_DIR signed)
endfunction()

data_find_tool(OPENSSL OSSLSIGNCODE)
data_authenticode_test_files(CERTIFICATE certificate KEY key SIGNED_DIR signed_dir)
data_archive_file(archive)
data_installer_file(installer)
set(packages "")
foreach(file IN ITEMS "${archive}" "${installer}")
  if(file)
    cmake_path(GET file FILENAME name)
    list(APPEND packages "${name}")
  endif()
endforeach()
string(REPLACE ";" "$<SEMICOLON>" packages "${packages}")
data_add_test(
    windows.authenticode
    NEEDS OPENSSL OSSLSIGNCODE
    COMMAND "${CMAKE_COMMAND}"
    -D "TREE=${PROJECT_BINARY_DIR}"
    -D "CPACK=${CMAKE_CPACK_COMMAND}"
    -D "OPENSSL=${OPENSSL}"
    -D "OSSLSIGNCODE=${OSSLSIGNCODE}"
    -D "CERTIFICATE=${certificate}"
    -D "KEY=${key}"
    -D "SIGNED_DIR=${signed_dir}"
    "-DPACKAGES=${packages}"
    -D "PROGRAM=${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:data-report>"
    -D "BUILT=$<TARGET_FILE:data-report>"
    -D "SIGN_SCRIPT=${PROJECT_SOURCE_DIR}/cmake/pack/authenticode-sign.cmake"
    -P "${CMAKE_CURRENT_LIST_DIR}/authenticode.cmake"
    PROPERTIES FIXTURES_SETUP windows-signed
)
# What configure makes of the settings, in scratch trees of this toolchain.
data_add_test(
    windows.authenticode-settings
    NEEDS OPENSSL
    COMMAND "${CMAKE_COMMAND}"
    -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    -D "TOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}"
    -D "NINJA=${CMAKE_MAKE_PROGRAM}"
    -D "OPENSSL=${OPENSSL}"
    -D "WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/authenticode-settings"
    -P "${CMAKE_CURRENT_LIST_DIR}/authenticode-settings.cmake"
)
