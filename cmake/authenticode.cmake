# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Authenticode signatures of what a Windows tree ships, with Debian's
# osslsigncode: the programs and DLLs as they go into the .zip and the
# installer (cmake/pack/authenticode-sign.cmake, one of CPack's pre-build
# scripts), and the installer, its uninstaller and the user-path.exe it
# runs (packaging/windows/NSIS.template.in, through the same script).
#
# Reads the cache settings below, data_HOMEPAGE, data_find_tool() and
# data_install_hint(). Defines them, OSSLSIGNCODE (cached),
# data_authenticode_signs() (for the release's record of each package,
# cmake/pack/packages.cmake), and CPack's
# CPACK_DATA_AUTHENTICODE_* settings, which the script and the installer's
# template read: with no certificate they are empty, and the artefacts are
# unsigned.
#
# The releaser's certificate and key live outside the sources. A build
# asked to sign (data_SIGNING_REQUIRED, cmake/options.cmake) that cannot
# fails here, at configure, before anything is made; so does one given a
# certificate that it cannot use.

set(
    data_SIGNING_AUTHENTICODE_CERTIFICATE "" CACHE FILEPATH
    "The releaser's Authenticode certificate (PEM, with its chain; or PKCS#12 holding the key too): the Windows artefacts are unsigned where empty"
)
set(
    data_SIGNING_AUTHENTICODE_KEY "" CACHE FILEPATH
    "The private key of data_SIGNING_AUTHENTICODE_CERTIFICATE (PEM); empty for a PKCS#12 certificate"
)
set(
    data_SIGNING_AUTHENTICODE_PASSPHRASE_FILE "" CACHE FILEPATH
    "A file holding the passphrase of the Authenticode key; empty for a key without one"
)
data_find_tool(OSSLSIGNCODE)

block(PROPAGATE CPACK_DATA_AUTHENTICODE_CERTIFICATE CPACK_DATA_AUTHENTICODE_KEY
      CPACK_DATA_AUTHENTICODE_PKCS12 CPACK_DATA_AUTHENTICODE_PASSPHRASE_FILE
      CPACK_DATA_AUTHENTICODE_DESCRIPTION CPACK_DATA_AUTHENTICODE_URL
      CPACK_DATA_OSSLSIGNCODE CPACK_DATA_CMAKE CPACK_DATA_AUTHENTICODE_SCRIPT
      CPACK_PRE_BUILD_SCRIPTS)
set(certificate "${data_SIGNING_AUTHENTICODE_CERTIFICATE}")
set(key "${data_SIGNING_AUTHENTICODE_KEY}")
set(passphrase "${data_SIGNING_AUTHENTICODE_PASSPHRASE_FILE}")
set(problems "")
if(certificate STREQUAL "")
  if(data_SIGNING_REQUIRED)
    list(APPEND problems "no data_SIGNING_AUTHENTICODE_CERTIFICATE names the certificate to sign the Windows artefacts with")
  else()
    message(STATUS "Unsigned Windows artefacts: no data_SIGNING_AUTHENTICODE_CERTIFICATE (BUILDING.md says how to sign)")
  endif()
else()
  set(pkcs12 OFF)
  foreach(file IN ITEMS certificate key passphrase)
    if(NOT "${${file}}" STREQUAL "" AND NOT EXISTS "${${file}}")
      list(APPEND problems "the Authenticode ${file} ${${file}} does not exist")
    endif()
  endforeach()
  if(EXISTS "${certificate}")
    # PEM is text that says what it holds; anything else is taken for
    # PKCS#12, which osslsigncode reads whole.
    file(STRINGS "${certificate}" pem REGEX "^-----BEGIN " LIMIT_COUNT 1)
    if(NOT pem)
      set(pkcs12 ON)
    endif()
    if(pem AND key STREQUAL "")
      list(APPEND problems "the PEM certificate ${certificate} needs its key in data_SIGNING_AUTHENTICODE_KEY")
    elseif(pkcs12 AND NOT key STREQUAL "")
      list(APPEND problems "${certificate} is no PEM certificate, so it is read as PKCS#12, which holds its key: data_SIGNING_AUTHENTICODE_KEY must be empty")
    endif()
  endif()
  if(NOT OSSLSIGNCODE)
    data_install_hint(hint windows)
    list(APPEND problems "osslsigncode is not found (install: ${hint})")
  endif()
  set(CPACK_DATA_AUTHENTICODE_CERTIFICATE "${certificate}")
  set(CPACK_DATA_AUTHENTICODE_KEY "${key}")
  set(CPACK_DATA_AUTHENTICODE_PKCS12 "${pkcs12}")
  set(CPACK_DATA_AUTHENTICODE_PASSPHRASE_FILE "${passphrase}")
  message(STATUS "Windows artefacts signed with the Authenticode certificate ${certificate}")
endif()
if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "Cannot sign the Windows artefacts: ${problems}")
endif()
# What Windows shows of the signature besides the publisher.
set(CPACK_DATA_AUTHENTICODE_DESCRIPTION "${PROJECT_NAME}")
set(CPACK_DATA_AUTHENTICODE_URL "${data_HOMEPAGE}")
set(CPACK_DATA_OSSLSIGNCODE "${OSSLSIGNCODE}")
set(CPACK_DATA_CMAKE "${CMAKE_COMMAND}")
# Signs nothing, and says so, without a certificate: so a cpack run given
# one (cpack -D CPACK_DATA_AUTHENTICODE_CERTIFICATE=...) signs too.
set(CPACK_DATA_AUTHENTICODE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/pack/authenticode-sign.cmake")
list(APPEND CPACK_PRE_BUILD_SCRIPTS "${CPACK_DATA_AUTHENTICODE_SCRIPT}")
endblock()

# data_authenticode_signs(<out>): ON where this tree signs what it packs.
function(data_authenticode_signs out)
  set(signs OFF)
  if(NOT data_SIGNING_AUTHENTICODE_CERTIFICATE STREQUAL "")
    set(signs ON)
  endif()
  set("${out}" "${signs}" PARENT_SCOPE)
endfunction()
