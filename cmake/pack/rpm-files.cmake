# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# What only the RPMs hold, installed by both the main tree and the RPM tree
# (cmake/pack/rpm.cmake): each package's licence, in the folder that
# rpm's %license uses, as components data_RuntimeRpm and data_DevelopmentRpm
# that a plain install leaves out.
#
# Reads the install rules' GNUInstallDirs, data_embedded(),
# data_install_as() (install-rules) and data_set_outputs()
# (cmake/facts.cmake). Defines data_rpm_package() and data_rpm_files().
#
# The packages are split as Fedora splits them: data-report (the program
# and its man page) and data-report-devel (what other code builds against).
# The RPMs are made of the static build only (a shared build makes none), so
# the static library stays in -devel, which provides data-report-static, as
# Fedora's guidelines ask of a package that ships static libraries only.

# data_rpm_package(<out> <component>): the name of <component>'s RPM
# (Runtime or Development).
function(data_rpm_package out component)
  if(component STREQUAL "Runtime")
    set("${out}" "${PROJECT_NAME}" PARENT_SCOPE)
  elseif(component STREQUAL "Development")
    set("${out}" "${PROJECT_NAME}-devel" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "data_rpm_package: no RPM holds ${component}")
  endif()
endfunction()

# data_rpm_files(<component> [FILES <out>] [SOURCES <out>]): the files that
# <component>'s RPM holds beyond the install, relative to the prefix, all
# for rpm's %license, and where each comes from: LICENSE, and for the
# program the notices of what it embeds (cmake/embedded.cmake).
function(data_rpm_files component)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILES;SOURCES" "")
  data_rpm_package(package "${component}")
  set(dir "${CMAKE_INSTALL_DATAROOTDIR}/licenses/${package}")
  set(files "${dir}/LICENSE")
  set(sources "${PROJECT_SOURCE_DIR}/LICENSE")
  data_embedded(EMBEDS embeds NOTICES notices)
  if(component STREQUAL "Runtime" AND embeds)
    cmake_path(GET notices FILENAME name)
    list(APPEND files "${dir}/${name}")
    list(APPEND sources "${notices}")
  endif()
  data_set_outputs(FILES files SOURCES sources)
endfunction()

foreach(component IN ITEMS Runtime Development)
  data_rpm_files("${component}" FILES files SOURCES sources)
  data_install_as("data_${component}Rpm" FILES ${files} SOURCES ${sources})
endforeach()
