# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D DPKG_DEB=<dpkg-deb> -D NORMALIZE=<cmake/pack/normalize.cmake>
#       -D WORK_DIR=<dir> -P check-normalize.cmake
#
# normalize.cmake packs a .deb again with the modes that Debian's policy
# asks for, whatever the builder's umask left: a .deb that holds a program,
# a document and every kind of maintainer script comes out with the modes
# of the table below. No package of ours has a maintainer script yet, so
# this one is made here.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

# Each entry of the package: its member (dpkg-deb's ctrl or fsys), its
# name as tar lists it, and the mode it must have. It is made with the modes
# that umask 002 leaves (and dpkg-deb takes): 0775 for the folders and where
# this says x, 0664 for the rest.
set(
    expected
    "ctrl|./|drwxr-xr-x"
    "ctrl|./control|-rw-r--r--"
    "ctrl|./templates|-rw-r--r--"
    "ctrl|./preinst|-rwxr-xr-x"
    "ctrl|./postinst|-rwxr-xr-x"
    "ctrl|./prerm|-rwxr-xr-x"
    "ctrl|./postrm|-rwxr-xr-x"
    "ctrl|./config|-rwxr-xr-x"
    "fsys|./usr/bin/probe|-rwxr-xr-x"
    "fsys|./usr/share/doc/probe/README|-rw-r--r--"
    "fsys|./usr/share/doc/probe/|drwxr-xr-x"
)

file(REMOVE_RECURSE "${WORK_DIR}")
set(tree "${WORK_DIR}/tree")
foreach(entry IN LISTS expected)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 member)
  list(GET entry 1 name)
  list(GET entry 2 mode)
  string(REGEX REPLACE "^[.]/" "" name "${name}")
  if(member STREQUAL "ctrl")
    set(name "DEBIAN/${name}")
  endif()
  set(file "${tree}/${name}")
  if(mode MATCHES "^d")
    file(MAKE_DIRECTORY "${file}")
    continue()
  elseif(name STREQUAL "DEBIAN/control")
    file(
        WRITE "${file}"
        "Package: probe\nVersion: 1\nArchitecture: all\nMaintainer: Probe <probe@example.org>\nDescription: probe\n probe\n"
    )
  else()
    file(WRITE "${file}" "#!/bin/sh\nset -e\n")
  endif()
  set(modes OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE WORLD_READ)
  if(mode MATCHES "x$")
    list(APPEND modes OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  file(CHMOD "${file}" PERMISSIONS ${modes})
endforeach()
file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE "${tree}/*")
foreach(folder IN LISTS entries)
  if(IS_DIRECTORY "${folder}")
    file(
        CHMOD "${folder}" PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    )
  endif()
endforeach()
set(package "${WORK_DIR}/probe_1_all.deb")
data_run_checked("${DPKG_DEB}" --root-owner-group --build "${tree}" "${package}")

data_run_checked(
    "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=0 "${CMAKE_COMMAND}"
    "-DCPACK_PACKAGE_FILES=${package}" "-DCPACK_TOPLEVEL_DIRECTORY=${WORK_DIR}/cpack"
    -DCPACK_DATA_PROGRAM_DIR=usr/bin -P "${NORMALIZE}"
)

find_program(TAR tar REQUIRED)
set(listing "")
foreach(member IN ITEMS ctrl fsys)
  execute_process(
      COMMAND "${DPKG_DEB}" "--${member}-tarfile" "${package}"
      COMMAND "${TAR}" -tvf -
      OUTPUT_VARIABLE entries
      RESULTS_VARIABLE results
  )
  if(NOT results MATCHES "^0;0$")
    message(FATAL_ERROR "listing the ${member} of ${package} failed (${results})")
  endif()
  string(REGEX MATCHALL "[^\n]+" entries "${entries}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([^ ]+) .* ([^ ]+)$")
      message(FATAL_ERROR "tar listed [${entry}]")
    endif()
    list(APPEND listing "${member}|${CMAKE_MATCH_2}|${CMAKE_MATCH_1}")
  endforeach()
endforeach()

set(missing ${expected})
list(REMOVE_ITEM missing ${listing})
if(missing)
  list(JOIN missing "\n  " missing)
  list(JOIN listing "\n  " listing)
  message(FATAL_ERROR "${package}, packed again, lacks\n  ${missing}\nIt holds:\n  ${listing}")
endif()
message(STATUS "${package}, packed again, has the modes of its table")
