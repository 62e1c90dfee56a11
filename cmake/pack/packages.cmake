# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The packages, one module per format, in this folder: the only place that
# sets CPack's variables.
#
#   archive.cmake    .tar.gz (Linux, WASI) and .zip (Windows)
#   wasi.cmake       the WASI archive's web page and README.txt
#   deb.cmake        .deb: data-report, libdata-dev or libdata1 and libdata1-dev
#   rpm-files.cmake  what the RPMs hold beyond the install (both trees)
#   rpm.cmake        .rpm: data-report, data-report-devel
#   nsis.cmake       the Windows installer, .exe (signed as
#                    cmake/authenticode.cmake says)
#   winget.cmake     the installer's winget manifest (with
#                    winget-manifest.cmake, run by CPack)
#
# and CPack's two hooks: config.cmake, read once per generator, and
# normalize.cmake, run on each package it made.
#
# Reads the install rules (cmake/install-rules.cmake) and the facts
# (cmake/facts.cmake). Defines the cache settings data_PACKAGE_MAINTAINER
# and data_HOMEPAGE, data_package_arch(), data_split_fields(),
# data_cpack_fields(), data_package_parts() and CPack's settings, and each
# module the functions that name its packages and their files for the
# package checks (tests/packages). Writes <tree>/release-parts.json, what
# each package is made of, for the release's SBOM.

# The architecture by Debian's name that the Linux packages are made for: a
# cross tree's data_LINUX_ARCH, or else the host's (cmake/tools.cmake has
# its row). Asked of dpkg once.
set(data_PACKAGE_DEB_ARCH "")
if(DEFINED data_LINUX_ARCH)
  set(data_PACKAGE_DEB_ARCH "${data_LINUX_ARCH}")
elseif(NOT WIN32)
  execute_process(
      COMMAND dpkg --print-architecture
      OUTPUT_VARIABLE data_PACKAGE_DEB_ARCH
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET
  )
endif()

# data_package_arch([DEB <out>] [RPM <out>] [RPM_LIBDIR <out>]): that
# architecture by Debian's name; by RPM's, which is - or nothing where no
# RPM distribution ships it; and the RPM distributions' libdir below the
# prefix: lib64 on 64-bit systems, lib on 32-bit ones.
function(data_package_arch)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "DEB;RPM;RPM_LIBDIR" "")
  set(deb "${data_PACKAGE_DEB_ARCH}")
  data_arch_fact(rpm "${deb}" RPM_ARCH)
  data_arch_fact(class "${deb}" ELF_CLASS)
  set(libdir lib)
  if(class STREQUAL "ELF64")
    set(libdir lib64)
  endif()
  data_set_outputs(DEB deb RPM rpm RPM_LIBDIR libdir)
endfunction()

# data_split_fields(<names_out> <values_out> <field>...): the names and
# values of fields "<Name>: <value>" (the tables of deb.cmake and rpm.cmake),
# as two lists in the same order.
function(data_split_fields names_out values_out)
  set(names "")
  set(values "")
  foreach(field IN LISTS ARGN)
    if(NOT field MATCHES "^([A-Za-z-]+): (.*)$")
      message(FATAL_ERROR "not a field \"<Name>: <value>\": ${field}")
    endif()
    list(APPEND names "${CMAKE_MATCH_1}")
    list(APPEND values "${CMAKE_MATCH_2}")
  endforeach()
  set("${names_out}" "${names}" PARENT_SCOPE)
  set("${values_out}" "${values}" PARENT_SCOPE)
endfunction()

# data_cpack_fields(<generator> <component> FIELDS <field>... EACH <name>...
#                   ALL <name>... [KEYS <name>=<key>...] VARIABLES <out>
#                   VALUES <out> OTHERS <out>): the CPack variable of each
# field "<Name>: <value>" of <component>'s package, and its value: for a
# name of EACH, the package's own, CPACK_<generator>_<COMPONENT>_PACKAGE_<KEY>;
# for one of ALL, CPack's for every package, CPACK_<generator>_PACKAGE_<KEY>.
# <KEY> is the name in capitals, or what KEYS gives for it. OTHERS are the
# fields of any other name, which CPack has no variable for.
function(data_cpack_fields generator component)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "VARIABLES;VALUES;OTHERS" "FIELDS;EACH;ALL;KEYS")
  string(TOUPPER "${component}" upper)
  data_split_fields(names values ${arg_FIELDS})
  set(variables "")
  set(kept "")
  set(others "")
  foreach(field name value IN ZIP_LISTS arg_FIELDS names values)
    string(TOUPPER "${name}" key)
    foreach(renamed IN LISTS arg_KEYS)
      if(renamed MATCHES "^${name}=(.+)$")
        set(key "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(name IN_LIST arg_EACH)
      set(package "${upper}_")
    elseif(name IN_LIST arg_ALL)
      set(package "")
    else()
      list(APPEND others "${field}")
      continue()
    endif()
    list(APPEND variables "CPACK_${generator}_${package}PACKAGE_${key}")
    list(APPEND kept "${value}")
  endforeach()
  data_set_outputs(VARIABLES variables VALUES kept OTHERS others)
endfunction()

# What every package says of the project.
set(
    data_PACKAGE_MAINTAINER "The data-report authors <data-report@example.org>"
    CACHE STRING "Maintainer named in the packages"
)
# The project's web page, named by every package; none has one where this
# is empty, rather than a placeholder address.
set(data_HOMEPAGE "" CACHE STRING "The project's web page, named in the packages (none where empty)")
data_copyright(HOLDER holder)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "${holder}")
set(CPACK_PACKAGE_CONTACT "${data_PACKAGE_MAINTAINER}")
# The .deb's Homepage and the .rpm's URL: CPack writes neither where empty.
set(CPACK_PACKAGE_HOMEPAGE_URL "${data_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

include(cmake/pack/archive.cmake)
if(data_WASI)
  include(cmake/pack/wasi.cmake)
elseif(UNIX)
  include(cmake/pack/deb.cmake)
  include(cmake/pack/rpm.cmake)
else()
  include(cmake/authenticode.cmake)
  include(cmake/pack/nsis.cmake)
  # Only where nsis.cmake makes the installer: none in a DLL build, or
  # without makensis.
  if("NSIS64" IN_LIST CPACK_GENERATOR)
    include(cmake/pack/winget.cmake)
  endif()
endif()

# Shipped binaries carry no symbol table. Owners, modes and time stamps are
# the project's, not the builder's: each package is made again from what
# CPack made, by normalize.cmake: the first of CPack's scripts, so that
# those the modules above add (winget.cmake's) read the package as it ships.
set(CPACK_STRIP_FILES ON)
list(PREPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/normalize.cmake")
set(CPACK_DATA_PROGRAM_DIR "${CMAKE_INSTALL_BINDIR}")

# Every archive's time stamps are the last commit's, so that two builds of
# one commit give the same bytes (https://reproducible-builds.org/).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_DATA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(
      COMMAND git log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE CPACK_DATA_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE result
      ERROR_QUIET
  )
  if(NOT result EQUAL 0 OR NOT CPACK_DATA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # Outside git: the time of this release.
    data_release(EPOCH CPACK_DATA_SOURCE_DATE_EPOCH)
  endif()
endif()
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/config.cmake")
# What the program embeds, for config.cmake's declarations.
data_embedded(NAMED named COMPONENTS components)
if(named)
  set(CPACK_DATA_EMBEDDED_COMPONENTS "${components}")
endif()

# ---- What each package is made of, for the release's SBOM ----

# data_package_parts(<out> [TREE <dir>]): the file, written here at
# configure, that says what each package of this tree (or of the tree <dir>
# configured alike) is made of, for cmake/make-release.cmake: a JSON array
# of one object a package (or a file of the installer's winget manifest),
# its "file" name and "path" in the tree; what it "holds" of the
# project's own code, "program" and "library"; where the program embeds
# its runtimes, the components.json of the program it holds ("embedded",
# cmake/embedded.cmake's); the npm packages it ships ("npm", each
# {"name", "version", "licence", "repository"}); and for a Windows package,
# whether the tree signs it ("authenticode", true or false:
# cmake/authenticode.cmake).
function(data_package_parts out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE" "")
  set(tree "${PROJECT_BINARY_DIR}")
  if(arg_TREE)
    set(tree "${arg_TREE}")
  endif()
  set("${out}" "${tree}/release-parts.json" PARENT_SCOPE)
endfunction()

# data_package_part(<list> <file> <holds> [EMBEDDED <components.json>]
#                   [NPM <record>] [AUTHENTICODE <bool>]): the list <list>
# with the record of <file> appended.
function(data_package_part list file holds)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "EMBEDDED;NPM;AUTHENTICODE" "")
  cmake_path(GET file FILENAME name)
  list(TRANSFORM holds PREPEND "\"")
  list(TRANSFORM holds APPEND "\"")
  list(JOIN holds ", " holds)
  set(record "{\"file\": \"${name}\", \"holds\": [${holds}], \"npm\": []}")
  string(JSON record SET "${record}" path "\"${file}\"")
  if(arg_EMBEDDED)
    string(JSON record SET "${record}" embedded "\"${arg_EMBEDDED}\"")
  endif()
  if(arg_NPM)
    string(JSON record SET "${record}" npm 0 "${arg_NPM}")
  endif()
  if(DEFINED arg_AUTHENTICODE)
    set(signed false)
    if(arg_AUTHENTICODE)
      set(signed true)
    endif()
    string(JSON record SET "${record}" authenticode "${signed}")
  endif()
  set("${list}" ${${list}} "${record}" PARENT_SCOPE)
endfunction()

block()
  # What each install component holds of the project's code.
  set(holds_Runtime program)
  set(holds_Library library)
  set(holds_Development library)
  set(embedded "")
  if(named)
    set(embedded EMBEDDED "${components}")
  endif()
  set(records "")
  data_archive_file(archive)
  data_archive_components(archive_components)
  set(holds "")
  foreach(component IN LISTS archive_components)
    list(APPEND holds "${holds_${component}}")
  endforeach()
  list(REMOVE_DUPLICATES holds)
  set(shim "")
  if(data_WASI)
    data_wasi_shim(shim)
  endif()
  if(shim)
    set(shim NPM "${shim}")
  endif()
  set(authenticode "")
  if(WIN32)
    data_authenticode_signs(signs)
    set(authenticode AUTHENTICODE "${signs}")
  endif()
  data_package_part(records "${archive}" "${holds}" ${embedded} ${shim} ${authenticode})
  if(WIN32)
    data_installer_file(installer)
    if(installer)
      data_package_part(records "${installer}" "program;library" ${embedded} ${authenticode})
    endif()
    if(COMMAND data_winget_facts)
      data_winget_facts(DIR winget_dir FILES winget_files)
      foreach(file IN LISTS winget_files)
        data_package_part(records "${winget_dir}/${file}" "")
      endforeach()
    endif()
  elseif(NOT data_WASI)
    foreach(component IN LISTS data_COMPONENTS)
      data_deb_file(deb "${component}")
      if(component STREQUAL "Runtime")
        data_package_part(records "${deb}" "${holds_${component}}" ${embedded})
      else()
        data_package_part(records "${deb}" "${holds_${component}}")
      endif()
    endforeach()
    if(DEFINED CPACK_DATA_RPM_COMPONENTS)
      set(rpm_embedded "")
      if(CPACK_DATA_RPM_EMBEDDED_COMPONENTS)
        set(rpm_embedded EMBEDDED "${CPACK_DATA_RPM_EMBEDDED_COMPONENTS}")
      endif()
      data_rpm_file(rpm Runtime)
      data_package_part(records "${rpm}" "${holds_Runtime}" ${rpm_embedded})
      data_rpm_file(rpm Development)
      data_package_part(records "${rpm}" "${holds_Development}")
    endif()
  endif()
  list(JOIN records ",\n  " records)
  data_package_parts(parts)
  file(WRITE "${parts}" "[\n  ${records}\n]\n")
endblock()

# The .deb and .rpm install where the tree was configured to (/usr, by the
# package preset), so that the libdir and the package paths agree.
set(CPACK_DATA_PREFIX "${CMAKE_INSTALL_PREFIX}")

include(CPack)
