# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Run by CPack after it has made each package (CPACK_POST_BUILD_SCRIPTS).
#
# CPack 3.25 takes from the builder what the project should decide: folder
# modes from the umask, the archive's owner from the user, and in a .zip the
# local time zone. So each package is unpacked and packed again with the
# distribution's own tools, with root as owner, the modes below and every
# time stamp at SOURCE_DATE_EPOCH, whoever builds it and wherever:
#
#   folders 0755, programs (the files in CPACK_DATA_PROGRAM_DIR) and a
#   .deb's maintainer scripts 0755, all else 0644.
#
# A .deb also gets the control fields that CPack cannot write
# (CPACK_DATA_DEB_EXTRA_FIELDS, from deb.cmake).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../run-checked.cmake")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set for the packages")
endif()
# Byte order of names, and UTC for the .zip's local times.
set(ENV{LC_ALL} C)
set(ENV{TZ} UTC0)

function(data_normalize_modes tree)
  file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE "${tree}/*")
  list(APPEND entries "${tree}")
  set(program "(^|/)${CPACK_DATA_PROGRAM_DIR}/[^/]+$")
  # dpkg-deb -R puts a .deb's control files in DEBIAN/, and dpkg runs the
  # maintainer scripts among them.
  set(maintainer "^DEBIAN/(preinst|postinst|prerm|postrm|config)$")
  foreach(entry IN LISTS entries)
    file(RELATIVE_PATH path "${tree}" "${entry}")
    if(IS_SYMLINK "${entry}")
      continue()
    elseif(IS_DIRECTORY "${entry}" OR entry MATCHES "${program}" OR path MATCHES "${maintainer}")
      file(
          CHMOD "${entry}" PERMISSIONS
          OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
      )
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET package FILENAME name)
  if(name MATCHES "\\.(rpm|exe)$")
    # rpmbuild sets owners, folder modes and time stamps as
    # rpm.cmake tells it, and files keep the modes that the
    # install rules give them. The installer stores no owner or mode, and
    # its template tells makensis to store no time.
    continue()
  endif()
  set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/normalize/${name}")
  file(REMOVE_RECURSE "${scratch}")
  file(MAKE_DIRECTORY "${scratch}")

  if(name MATCHES "\\.deb$")
    # dpkg-deb -R keeps the control files in DEBIAN/; --build makes the
    # package as Debian's own tools do, mtimes clamped to SOURCE_DATE_EPOCH.
    find_program(DPKG_DEB dpkg-deb REQUIRED)
    data_run_checked("${DPKG_DEB}" -R "${package}" "${scratch}")
    # The control fields that CPack has no variable for
    # (deb.cmake), each "<package>|<Field>: <value>".
    # CPack ends the paragraph with an empty line, which must stay last.
    string(REGEX MATCH "^[^_]+" deb_name "${name}")
    file(READ "${scratch}/DEBIAN/control" control)
    string(REGEX REPLACE "\n+$" "\n" control "${control}")
    foreach(extra IN LISTS CPACK_DATA_DEB_EXTRA_FIELDS)
      if(extra MATCHES "^${deb_name}[|](.*)$")
        string(APPEND control "${CMAKE_MATCH_1}\n")
      endif()
    endforeach()
    file(WRITE "${scratch}/DEBIAN/control" "${control}\n")
    # CPack writes a postinst and a postrm that only run ldconfig for a
    # package with a shared library; Debian has libc's ldconfig trigger for
    # that (the package's triggers file), and lintian warns of the calls.
    if(EXISTS "${scratch}/DEBIAN/triggers")
      foreach(script IN ITEMS postinst postrm)
        set(script "${scratch}/DEBIAN/${script}")
        if(EXISTS "${script}")
          file(READ "${script}" text)
          if(text MATCHES "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n$")
            file(REMOVE "${script}")
          endif()
        endif()
      endforeach()
    endif()
    data_normalize_modes("${scratch}")
    file(REMOVE "${package}")
    data_run_checked("${DPKG_DEB}" --root-owner-group -Zgzip --build "${scratch}" "${package}")
  elseif(name MATCHES "\\.tar\\.gz$")
    data_run_checked("${CMAKE_COMMAND}" -E tar xf "${package}" WORKING_DIRECTORY "${scratch}")
    data_normalize_modes("${scratch}")
    file(GLOB top RELATIVE "${scratch}" "${scratch}/*")
    find_program(TAR tar REQUIRED)
    find_program(GZIP gzip REQUIRED)
    execute_process(
        COMMAND "${TAR}" --sort=name --format=gnu --owner=root:0 --group=root:0
        "--mtime=@${epoch}" -C "${scratch}" -cf - ${top}
        COMMAND "${GZIP}" -9n
        OUTPUT_FILE "${package}"
        RESULTS_VARIABLE results
    )
    if(NOT results MATCHES "^0;0$")
      message(FATAL_ERROR "packing ${package} again failed (${results})")
    endif()
  elseif(name MATCHES "\\.zip$")
    data_run_checked("${CMAKE_COMMAND}" -E tar xf "${package}" WORKING_DIRECTORY "${scratch}")
    data_normalize_modes("${scratch}")
    file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE RELATIVE "${scratch}" "${scratch}/*")
    list(SORT entries)
    find_program(TOUCH touch REQUIRED)
    find_program(ZIP zip REQUIRED)
    data_run_checked("${TOUCH}" -d "@${epoch}" ${entries} WORKING_DIRECTORY "${scratch}")
    file(REMOVE "${package}")
    # -X: no owner or extra time fields, only the DOS time, here in UTC.
    data_run_checked("${ZIP}" -X -9 -q "${package}" ${entries} WORKING_DIRECTORY "${scratch}")
  else()
    message(FATAL_ERROR "no rule to normalise ${package}")
  endif()
  file(REMOVE_RECURSE "${scratch}")
endforeach()
