# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_unpack(<package> <dir>)
#
# For -P scripts: unpacks a .tar.gz, .zip, .deb or .rpm into <dir>, as a
# user would, with no root and no package database.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

function(data_unpack package dir)
  file(MAKE_DIRECTORY "${dir}")
  if(package MATCHES "\\.deb$")
    data_run_checked(dpkg-deb -x "${package}" "${dir}")
    return()
  elseif(NOT package MATCHES "\\.rpm$")
    data_run_checked("${CMAKE_COMMAND}" -E tar xf "${package}" WORKING_DIRECTORY "${dir}")
    return()
  endif()
  execute_process(
      COMMAND rpm2cpio "${package}"
      COMMAND cpio -idm --quiet
      WORKING_DIRECTORY "${dir}"
      RESULTS_VARIABLE results
      ERROR_VARIABLE errors
  )
  if(NOT results MATCHES "^0;0$")
    message(FATAL_ERROR "rpm2cpio ${package} | cpio -idm failed (${results}):\n${errors}")
  endif()
endfunction()
