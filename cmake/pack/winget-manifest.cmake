# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Run by CPack after it has made each package (CPACK_POST_BUILD_SCRIPTS),
# after normalize.cmake, so that it reads the installer as it ships.
#
# Where the package is the installer (CPACK_DATA_WINGET_INSTALLER, its file
# name), writes its winget manifest afresh into CPACK_DATA_WINGET_DIR: the
# files of CPACK_DATA_WINGET_UNHASHED (winget.cmake's), with the
# installer's SHA-256, in capitals as winget writes it, in place of
# <INSTALLER_SHA256>.
cmake_minimum_required(VERSION 3.25)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET package FILENAME name)
  if(NOT name STREQUAL CPACK_DATA_WINGET_INSTALLER)
    continue()
  endif()
  file(SHA256 "${package}" sum)
  string(TOUPPER "${sum}" sum)
  # No file of an earlier identifier or locale is left beside the new ones.
  file(REMOVE_RECURSE "${CPACK_DATA_WINGET_DIR}")
  set(hashed 0)
  foreach(unhashed IN LISTS CPACK_DATA_WINGET_UNHASHED)
    file(READ "${unhashed}" text)
    string(REGEX MATCHALL "<INSTALLER_SHA256>" places "${text}")
    list(LENGTH places count)
    math(EXPR hashed "${hashed} + ${count}")
    string(REPLACE "<INSTALLER_SHA256>" "${sum}" text "${text}")
    cmake_path(GET unhashed FILENAME file)
    file(WRITE "${CPACK_DATA_WINGET_DIR}/${file}" "${text}")
  endforeach()
  if(NOT hashed EQUAL 1)
    message(FATAL_ERROR "The winget manifest has ${hashed} places for the installer's hash, not 1: [${CPACK_DATA_WINGET_UNHASHED}]")
  endif()
  message(STATUS "winget manifest of ${name}: ${CPACK_DATA_WINGET_DIR}")
endforeach()
