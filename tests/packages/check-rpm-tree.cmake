# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D WORK_DIR=<dir> -D GENERATOR=<gen>
#       -D OPTIONS=<-D...;...> -D SETTINGS=<name=folder;...>
#       -D LIBDIR=<the tree's libdir> -D RPM_LIBDIR=<the RPMs' libdir>
#       -D RPM_TREE=<the RPM tree, relative to its main tree>
#       -P check-rpm-tree.cmake
#
# The RPM tree is configured as its main tree is, but for the libdir: a
# scratch tree of the sources is configured with OPTIONS and the install
# folders of SETTINGS, given untyped, as a builder writes them, and built,
# which builds its RPM tree too. The main tree's install must hold a file in
# each folder of SETTINGS, and the RPM tree's install, the RPMs' own files
# included, must hold the same files, those under LIBDIR under RPM_LIBDIR.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
set(main "${WORK_DIR}/main")
list(TRANSFORM SETTINGS PREPEND "-D" OUTPUT_VARIABLE definitions)
data_run_checked(
    "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${main}" -G "${GENERATOR}" ${OPTIONS} ${definitions}
    -Ddata_PACKAGE_RPMS=ON -Ddata_PROVISION=OFF -DBUILD_TESTING=OFF
)
data_run_checked("${CMAKE_COMMAND}" --build "${main}")

# installed_files(<out> <tree>): what <tree> installs, relative to the
# prefix: a plain install and the RPMs' own components.
function(installed_files out tree)
  cmake_path(GET tree FILENAME name)
  set(root "${WORK_DIR}/root-${name}")
  foreach(component IN ITEMS "" data_RuntimeRpm data_DevelopmentRpm)
    set(only "")
    if(component)
      set(only --component "${component}")
    endif()
    data_run_checked("${CMAKE_COMMAND}" --install "${tree}" --prefix "${root}" ${only})
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*")
  list(SORT files)
  set("${out}" "${files}" PARENT_SCOPE)
endfunction()
installed_files(main_files "${main}")
installed_files(rpm_files "${main}/${RPM_TREE}")

set(problems "")
foreach(setting IN LISTS SETTINGS)
  string(REGEX REPLACE "^[^=]*=" "" folder "${setting}")
  set(held ${main_files})
  list(FILTER held INCLUDE REGEX "^${folder}/")
  if(NOT held)
    list(APPEND problems "the main tree, given ${setting}, installs nothing in ${folder}")
  endif()
endforeach()
list(TRANSFORM main_files REPLACE "^${LIBDIR}/" "${RPM_LIBDIR}/" OUTPUT_VARIABLE expected)
list(SORT expected)
if(NOT rpm_files STREQUAL expected)
  set(missing ${expected})
  set(extra ${rpm_files})
  if(rpm_files)
    list(REMOVE_ITEM missing ${rpm_files})
  endif()
  if(expected)
    list(REMOVE_ITEM extra ${expected})
  endif()
  list(APPEND problems "the RPM tree installs [${extra}] instead of [${missing}]")
endif()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The RPM tree is not configured as its main tree, given [${SETTINGS}]:\n  ${problems}")
endif()
list(LENGTH rpm_files count)
message(STATUS "The RPM tree installs the main tree's ${count} files, given [${SETTINGS}]")
