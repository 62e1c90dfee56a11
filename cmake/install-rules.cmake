# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The install rules: the library, its header and its CMake and pkg-config
# packages (data_Development), a shared build's library (data_Library), the
# program and its man page (data_Runtime). Reads the targets of
# CMakeLists.txt and cmake/facts.cmake. Defines the options
# data_INSTALL_STATIC_LIBRARY and data_RPM_TREE, the paths
# data_INSTALL_INCLUDEDIR and data_INSTALL_CMAKEDIR (data_install_folder()),
# and data_installed_files(), data_static_library_installed(),
# data_strip_notes(), data_gzip(), data_roff() and data_install_as(); then
# includes the packages (cmake/pack/).

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# data_install_folder(<variable> <default> <help>): the advanced cache
# setting <variable>, a folder relative to the prefix. Declared a STRING and
# typed PATH after, as GNUInstallDirs does: declared PATH, a value given
# untyped (-D<variable>=<folder>) would be made absolute against the folder
# cmake was started in.
function(data_install_folder variable default help)
  set("${variable}" "${default}" CACHE STRING "${help}")
  set_property(CACHE "${variable}" PROPERTY TYPE PATH)
  mark_as_advanced("${variable}")
endfunction()

# The header goes into a folder of its own, so that it cannot collide with
# another package's Data.h; callers still write #include "Data.h".
data_install_folder(
    data_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/${data_CMAKE_PACKAGE}"
    "Where the header of data is installed, relative to the prefix"
)

# Folders that an install makes are 0755 whatever the installer's umask.
if(NOT DEFINED CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS)
  set(
      CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  )
endif()


install(
    FILES include/Data.h
    DESTINATION "${data_INSTALL_INCLUDEDIR}"
    COMPONENT data_Development
)

install(
    TARGETS data_data
    EXPORT dataTargets
    RUNTIME COMPONENT data_Library
    LIBRARY COMPONENT data_Library NAMELINK_COMPONENT data_Development
    ARCHIVE COMPONENT data_Development
    INCLUDES DESTINATION "${data_INSTALL_INCLUDEDIR}"
)

if(data_SHARED)
  install(
      FILES "$<TARGET_PROPERTY:data_data,DATA_EXPORT_HEADER>"
      DESTINATION "${data_INSTALL_INCLUDEDIR}"
      COMPONENT data_Development
  )
endif()

# A shared build installs the shared library alone, so that the CMake
# package and data.pc name one library and a distribution that forbids
# unrequested static libraries (Fedora) gets none. Asked for, libdata.a
# goes beside it, as Debian's -dev packages customarily ship both.
if(data_SHARED)
  option(data_INSTALL_STATIC_LIBRARY "Install libdata.a beside the shared library" OFF)
  if(data_INSTALL_STATIC_LIBRARY)
    install(
        TARGETS data_data_static
        ARCHIVE COMPONENT data_Development
    )
  endif()
endif()

install(
    TARGETS data-report
    RUNTIME COMPONENT data_Runtime
)

# data_static_library_installed(<out>): the target whose libdata.a the
# install holds, or nothing where it holds none.
function(data_static_library_installed out)
  if(NOT data_SHARED)
    set("${out}" data_data PARENT_SCOPE)
  elseif(data_INSTALL_STATIC_LIBRARY)
    set("${out}" data_data_static PARENT_SCOPE)
  else()
    set("${out}" "" PARENT_SCOPE)
  endif()
endfunction()
# A stripped install (cpack's) also drops the sections that only name the
# tools the runtimes were built with, as Debian's dh_strip does.
function(data_strip_notes file component)
  if(NOT CMAKE_STRIP OR NOT UNIX)
    return()
  endif()
  install(
      CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(
      COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
      COMMAND_ERROR_IS_FATAL ANY
  )
endif()"
      COMPONENT "${component}"
  )
endfunction()
data_strip_notes("${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:data-report>" data_Runtime)
if(data_SHARED)
  data_strip_notes("${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:data_data>" data_Library)
endif()

write_basic_package_version_file(
    "${data_CMAKE_PACKAGE}ConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion
)

data_install_folder(
    data_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/${data_CMAKE_PACKAGE}"
    "CMake package config location relative to the install prefix"
)

install(
    FILES cmake/install-config.cmake
    DESTINATION "${data_INSTALL_CMAKEDIR}"
    RENAME "${data_CMAKE_PACKAGE}Config.cmake"
    COMPONENT data_Development
)

install(
    FILES "${PROJECT_BINARY_DIR}/${data_CMAKE_PACKAGE}ConfigVersion.cmake"
    DESTINATION "${data_INSTALL_CMAKEDIR}"
    COMPONENT data_Development
)

install(
    EXPORT dataTargets
    NAMESPACE data::
    DESTINATION "${data_INSTALL_CMAKEDIR}"
    COMPONENT data_Development
)

# ---- pkg-config, for builds without CMake ----

# Relative to the .pc file itself, so that an installed tree can move.
set(data_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
cmake_path(
    RELATIVE_PATH CMAKE_INSTALL_PREFIX
    BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${data_INSTALL_PKGCONFIGDIR}"
    OUTPUT_VARIABLE data_PKGCONFIG_TO_PREFIX
)
get_target_property(data_PKGCONFIG_LIBRARY data_data OUTPUT_NAME)
# What DATA_SHARED selects in Data.h: the shared library's export header.
set(data_PKGCONFIG_DEFINES "")
if(data_SHARED)
  set(data_PKGCONFIG_DEFINES " -DDATA_SHARED")
endif()
configure_file(packaging/data.pc.in "${data_CMAKE_PACKAGE}.pc" @ONLY)
install(
    FILES "${PROJECT_BINARY_DIR}/${data_CMAKE_PACKAGE}.pc"
    DESTINATION "${data_INSTALL_PKGCONFIGDIR}"
    COMPONENT data_Development
)

# ---- Documents ----

# gzip -n leaves out the name and time, so the file is the same every build.
function(data_gzip input output)
  find_program(data_GZIP gzip REQUIRED)
  mark_as_advanced(data_GZIP)
  execute_process(
      COMMAND "${data_GZIP}" -9n -c "${input}"
      OUTPUT_FILE "${output}"
      COMMAND_ERROR_IS_FATAL ANY
  )
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
endfunction()

# <text> as roff prints it: a backslash is \e, a minus \-, and no line
# starts with a control character.
function(data_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()

# A man page where there is man: not on Windows, nor in a WASI module's tree.
block()
  if(UNIX)
    data_report_text(REPORT report DIAGNOSTIC diagnostic LAST_LABEL label LAST_VALUE value)
    data_roff(data_REPORT_ROFF "${report}")
    data_roff(data_REPORT_LAST_LABEL_ROFF "${label}")
    data_roff(data_REPORT_LAST_VALUE_ROFF "${value}")
    data_roff(data_DIAGNOSTIC_ROFF "${diagnostic}")
    data_release(DATE data_RELEASE_DATE)
    configure_file(doc/data-report.1.in data-report.1 @ONLY)
    data_gzip("${PROJECT_BINARY_DIR}/data-report.1" "${PROJECT_BINARY_DIR}/data-report.1.gz")
    install(
        FILES "${PROJECT_BINARY_DIR}/data-report.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
        COMPONENT data_Runtime
    )
  endif()
endblock()

# ---- What each install holds ----

# data_installed_files(<out> <component>...): the files of the default
# install of each component (Runtime, Library, Development), relative to
# the prefix, as the rules above make them; the package checks and
# consumer.find_package hold each install to these lists, so a rule and its
# entry change together. They hold generator expressions: for tests'
# command lines only. The export file is named after the configuration
# that is installed.
function(data_installed_files out)
  set(files "")
  set(export_config "$<IF:$<BOOL:$<CONFIG>>,$<LOWER_CASE:$<CONFIG>>,noconfig>")
  set(package "${data_INSTALL_CMAKEDIR}/${data_CMAKE_PACKAGE}")
  foreach(component IN LISTS ARGN)
    if(component STREQUAL "Runtime")
      list(APPEND files "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:data-report>")
      if(UNIX)
        list(APPEND files "${CMAKE_INSTALL_MANDIR}/man1/data-report.1.gz")
      endif()
    elseif(component STREQUAL "Library")
      if(NOT data_SHARED)
        # A static build has no Library component.
      elseif(WIN32)
        list(APPEND files "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:data_data>")
      else()
        list(
            APPEND files
            "${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:data_data>"
            "${CMAKE_INSTALL_LIBDIR}/$<TARGET_SONAME_FILE_NAME:data_data>"
        )
      endif()
    elseif(component STREQUAL "Development")
      list(APPEND files "${data_INSTALL_INCLUDEDIR}/Data.h")
      data_static_library_installed(static_library)
      if(static_library)
        list(APPEND files "${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${static_library}>")
      endif()
      list(
          APPEND files
          "${package}Config.cmake" "${package}ConfigVersion.cmake" "${package}Targets.cmake"
          "${package}Targets-${export_config}.cmake"
          "${data_INSTALL_PKGCONFIGDIR}/${data_CMAKE_PACKAGE}.pc"
      )
      if(data_SHARED)
        list(
            APPEND files
            "${data_INSTALL_INCLUDEDIR}/data_export.h"
            "${CMAKE_INSTALL_LIBDIR}/$<TARGET_LINKER_FILE_NAME:data_data>"
        )
      endif()
    else()
      message(FATAL_ERROR "data_installed_files: no component ${component}")
    endif()
  endforeach()
  set("${out}" "${files}" PARENT_SCOPE)
endfunction()

# data_install_as(<component> FILES <file>... SOURCES <source>...): installs
# each source as the file at its place among <file>... (relative to the
# prefix), in <component>, which a plain install leaves out.
function(data_install_as component)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;SOURCES")
  foreach(file source IN ZIP_LISTS arg_FILES arg_SOURCES)
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(GET file FILENAME name)
    if(folder STREQUAL "")
      set(folder .)
    endif()
    install(FILES "${source}" DESTINATION "${folder}" RENAME "${name}" COMPONENT "${component}" EXCLUDE_FROM_ALL)
  endforeach()
endfunction()

# The RPM tree (cmake/pack/rpm.cmake) only installs; the main tree packs.
option(data_RPM_TREE "This tree makes what the RPMs hold, for another tree's cpack" OFF)
mark_as_advanced(data_RPM_TREE)
if(PROJECT_IS_TOP_LEVEL AND UNIX)
  include(cmake/pack/rpm-files.cmake)
endif()
if(PROJECT_IS_TOP_LEVEL AND NOT data_RPM_TREE)
  include(cmake/pack/packages.cmake)
endif()
