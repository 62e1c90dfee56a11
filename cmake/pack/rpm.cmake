# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# .rpm: data-report and data-report-devel (cmake/pack/rpm-files.cmake), where
# RPM distributions ship the architecture and rpmbuild is there, of the
# static build only: a shared build's packages are the .debs.
#
# RPM distributions keep libraries in /usr/lib64 on 64-bit systems and in
# /usr/lib on 32-bit ones, where their pkg-config and CMake look for them,
# not in Debian's multiarch folder. The CMake package and data.pc find their
# prefix by their depth below it, so the RPMs cannot be made by moving the
# files: they are made from a second tree of the same sources, configured
# as this one with that libdir, and built with it: <tree>/rpm-tree.
#
# Reads data_rpm_package() and data_rpm_files() (rpm-files.cmake),
# data_package_description() (deb.cmake), cmake/facts.cmake (the
# architecture, the copyright, the release's entry) and data_install_hint()
# (cmake/tools.cmake), data_embedded(), data_npm_modules() (cmake/npm.cmake:
# the SPDX licence list for rpmlint). Defines the option
# data_PACKAGE_RPMS, data_rpm_file(), data_rpm_tags(), data_rpm_tree(),
# data_rpm_plan(), data_rpm_tree_settings(), the data_rpm_tree target and
# CPack's RPM settings.

set(CPACK_RPM_PACKAGE_RELEASE 1)

# data_rpm_tags(<out> <component>): the tags of <component>'s RPM that the
# project decides, each "<Tag>: <value>"; the package checks hold the built
# RPM to them. The summary and description are data_package_description()'s.
function(data_rpm_tags out component)
  data_rpm_package(name "${component}")
  data_package_arch(RPM arch)
  data_copyright(HOLDER holder LICENSE licence)
  set(tags
      "Name: ${name}"
      "Version: ${PROJECT_VERSION}"
      "Release: ${CPACK_RPM_PACKAGE_RELEASE}"
      "Arch: ${arch}"
      "Vendor: ${holder}"
  )
  # A program that embeds its runtimes has their licences too, which
  # config.cmake adds once it is linked.
  data_embedded(EMBEDS embeds)
  if(NOT (component STREQUAL "Runtime" AND embeds))
    list(APPEND tags "License: ${licence}")
  endif()
  if(NOT data_HOMEPAGE STREQUAL "")
    list(APPEND tags "URL: ${data_HOMEPAGE}")
  endif()
  # RPM's groups are only a hint these days, but rpmlint wants a real one.
  if(component STREQUAL "Runtime")
    list(APPEND tags "Group: Applications/Text")
  else()
    # The static library, by the name Fedora gives one.
    data_rpm_package(runtime Runtime)
    list(APPEND tags "Group: Development/Libraries" "Provides: ${runtime}-static = ${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}")
  endif()
  set("${out}" "${tags}" PARENT_SCOPE)
endfunction()
# data_rpm_file(<out> <component>): the path of <component>'s RPM.
function(data_rpm_file out component)
  data_rpm_package(name "${component}")
  data_package_arch(RPM arch)
  set("${out}" "${PROJECT_BINARY_DIR}/${name}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.${arch}.rpm" PARENT_SCOPE)
endfunction()

# data_rpm_tree(<out>): the RPM tree's folder.
function(data_rpm_tree out)
  set("${out}" "${PROJECT_BINARY_DIR}/rpm-tree" PARENT_SCOPE)
endfunction()

# data_rpm_plan(<why> <lacking>): why this tree makes no RPMs, or nothing
# where it makes them; <lacking> says it too where the tree should make
# them but lacks what they need, and the package checks skip their tests.
option(data_PACKAGE_RPMS "Make RPMs too, from a second tree with the RPM distributions' libdir" "${data_TEST_PACKAGES}")
find_program(data_RPMBUILD rpmbuild)
mark_as_advanced(data_RPMBUILD)
function(data_rpm_plan why lacking)
  set(reason "")
  set(lack "")
  data_package_arch(DEB deb_arch RPM rpm_arch)
  if(NOT data_PACKAGE_RPMS)
    set(reason "data_PACKAGE_RPMS is off")
  elseif(data_SHARED)
    set(reason "they hold the static build; a shared build makes the .debs")
  elseif(rpm_arch MATCHES "^-?$")
    set(reason "no RPM distribution ships ${deb_arch}")
  elseif(PROJECT_BINARY_DIR MATCHES " ")
    set(lack "rpmbuild cannot work below a path with spaces (CPack refuses it), and ${PROJECT_BINARY_DIR} has one")
  elseif(NOT data_RPMBUILD)
    data_install_hint(hint package)
    set(lack "rpmbuild not found (install: ${hint})")
  endif()
  set("${why}" "${reason}${lack}" PARENT_SCOPE)
  set("${lacking}" "${lack}" PARENT_SCOPE)
endfunction()

data_rpm_plan(why_no_rpms rpms_lacking)
if(why_no_rpms)
  message(STATUS "No RPMs: ${why_no_rpms}")
  return()
endif()
list(APPEND CPACK_GENERATOR RPM)
data_package_arch(RPM_LIBDIR rpm_libdir)

# data_rpm_tree_settings(<out>): the RPM tree's cache, as -D<name>:<type>=<value>
# for ExternalProject's CMAKE_CACHE_ARGS: each setting of this tree's cache
# that a builder may give (CMake's INTERNAL and STATIC entries are its own),
# every folder at or below this tree's libdir moved below the RPM
# distributions' libdir; but the tree makes no tests, packages or release.
function(data_rpm_tree_settings out)
  data_package_arch(RPM_LIBDIR rpm_libdir)
  set(
      own -Ddata_RPM_TREE:BOOL=ON -DBUILD_TESTING:BOOL=OFF -Ddata_DEVELOPER_MODE:BOOL=OFF
      -Ddata_TEST_PACKAGES:BOOL=OFF -Ddata_TEST_DIST:BOOL=OFF
  )
  list(TRANSFORM own REPLACE "^-D([^:]*):.*$" "\\1" OUTPUT_VARIABLE own_names)
  set(settings "")
  get_cmake_property(names CACHE_VARIABLES)
  foreach(name IN LISTS names)
    get_property(type CACHE "${name}" PROPERTY TYPE)
    if(type MATCHES "^(INTERNAL|STATIC)$" OR name IN_LIST own_names)
      continue()
    endif()
    get_property(value CACHE "${name}" PROPERTY VALUE)
    if(type STREQUAL "UNINITIALIZED")
      # Given on the command line untyped, and declared nowhere.
      set(type STRING)
    elseif(type STREQUAL "PATH")
      cmake_path(IS_PREFIX CMAKE_INSTALL_LIBDIR "${value}" below)
      if(below)
        string(LENGTH "${CMAKE_INSTALL_LIBDIR}" length)
        string(SUBSTRING "${value}" ${length} -1 rest)
        set(value "${rpm_libdir}${rest}")
      endif()
    endif()
    # ExternalProject writes each value between quotes into a script.
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    list(APPEND settings "-D${name}:${type}=${value}")
  endforeach()
  set("${out}" ${settings} ${own} PARENT_SCOPE)
endfunction()

data_rpm_tree(CPACK_DATA_RPM_TREE)
data_rpm_tree_settings(rpm_tree_settings)
include(ExternalProject)
ExternalProject_Add(
    data_rpm_tree
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${CPACK_DATA_RPM_TREE}"
    # The toolchain's arguments keep one in the environment out of a
    # native tree's RPM tree, whose cache names none.
    CMAKE_ARGS ${data_TOOLCHAIN_ARGS}
    CMAKE_CACHE_ARGS ${rpm_tree_settings}
    INSTALL_COMMAND ""
    # Its sources are this tree's: rebuild whenever they may have changed.
    BUILD_ALWAYS ON
)

# The RPM tree's program is the one packed: what it embeds is that tree's.
data_embedded(TREE "${CPACK_DATA_RPM_TREE}" NAMED named COMPONENTS components)
if(named)
  set(CPACK_DATA_RPM_EMBEDDED_COMPONENTS "${components}")
endif()

set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_DATA_RPM_COMPONENTS data_Runtime data_RuntimeRpm data_Development data_DevelopmentRpm)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
data_rpm_package(development Development)

foreach(component IN ITEMS Runtime Development)
  string(TOUPPER "${component}" upper)
  set(CPACK_COMPONENT_DATA_${upper}RPM_GROUP "${upper}")
  # Each tag where CPack takes it: per package, or for all of them.
  data_rpm_tags(tags "${component}")
  data_cpack_fields(
      RPM "${component}" FIELDS ${tags}
      EACH Name Arch Group Provides ALL Version Release License Vendor URL KEYS Arch=ARCHITECTURE
      VARIABLES variables VALUES values OTHERS others
  )
  if(others)
    message(FATAL_ERROR "data_rpm_tags: CPack has no variable for ${others}")
  endif()
  foreach(variable value IN ZIP_LISTS variables values)
    set("${variable}" "${value}")
  endforeach()
  # Debian's description, as RPM writes one: a capitalised summary, and
  # empty lines for Debian's ".".
  data_package_description(description "${component}" "${development}")
  string(REGEX MATCH "^(.)([^\n]*)\n(.*)$" description "${description}")
  string(TOUPPER "${CMAKE_MATCH_1}" initial)
  set(CPACK_RPM_${upper}_PACKAGE_SUMMARY "${initial}${CMAKE_MATCH_2}")
  # Two "." lines in a row share the line end between them, which one
  # pass takes for the first's and so leaves the second.
  set(text "${CMAKE_MATCH_3}")
  while(text MATCHES "\n\\.\n")
    string(REPLACE "\n.\n" "\n\n" text "${text}")
  endwhile()
  set(CPACK_RPM_${upper}_PACKAGE_DESCRIPTION "${text}")
  data_rpm_files("${component}" FILES licences)
  list(TRANSFORM licences PREPEND "%license ${CMAKE_INSTALL_PREFIX}/")
  set(CPACK_RPM_${upper}_USER_FILELIST ${licences})
endforeach()

# Folders that the distribution's own packages own.
set(
    CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/licenses"
    "${CMAKE_INSTALL_FULL_MANDIR}"
    "${CMAKE_INSTALL_FULL_MANDIR}/man1"
    "${CMAKE_INSTALL_PREFIX}/${rpm_libdir}/cmake"
    "${CMAKE_INSTALL_PREFIX}/${rpm_libdir}/pkgconfig"
)
set(CPACK_RPM_DEFAULT_USER root)
set(CPACK_RPM_DEFAULT_GROUP root)
set(
    CPACK_RPM_DEFAULT_DIR_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
)

# rpmlint's valid licences and exceptions: the SPDX licence list's, as the
# pinned npm spdx-license-ids and spdx-exceptions give them (cmake/npm.cmake's
# packages set; without it the lists are empty, and package.rpmlint says
# what the tree lacks).
include(cmake/npm.cmake)
block()
  data_npm_modules(modules missing packages)
  set(lists data_VALID_LICENCES data_VALID_LICENCE_EXCEPTIONS)
  set(packages spdx-license-ids spdx-exceptions)
  foreach(list package IN ZIP_LISTS lists packages)
    set(ids "")
    if(modules)
      file(READ "${modules}/${package}/index.json" json)
      string(JSON count LENGTH "${json}")
      math(EXPR last "${count} - 1")
      foreach(at RANGE ${last})
        string(JSON id GET "${json}" ${at})
        list(APPEND ids "${id}")
      endforeach()
    endif()
    list(JOIN ids "\", \"" "${list}")
  endforeach()
  set(data_RPM_LIBDIR "${rpm_libdir}")
  configure_file(packaging/rpm/rpmlint.toml.in rpm/rpmlint.toml @ONLY)
endblock()

# The release's entry, from packaging/debian/changelog.
data_release(CHANGELOG changelog RPM_DATE rpm_date)
file(STRINGS "${changelog}" changes REGEX "^  [* ] ")
list(TRANSFORM changes REPLACE "^  \\* " "- ")
list(TRANSFORM changes REPLACE "^    " "  ")
list(JOIN changes "\n" changes)
file(
    WRITE "${PROJECT_BINARY_DIR}/rpm/changelog"
    "* ${rpm_date} ${data_PACKAGE_MAINTAINER} - ${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}\n${changes}\n"
)
set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/rpm/changelog")

# Two builds of one commit give the same RPMs: the host's name and the build
# time stay out, and the payload is compressed alike whatever the number of
# cores. Every file's time is SOURCE_DATE_EPOCH: rpm's clamping alone keeps
# the time of a file older than that (a source file of an older checkout).
# cpack has stripped the binaries and compressed the man page already, so
# rpm's own post-install scripts are left out (Debian's brp-compress also
# fails under dash), and so are the build-id links, which only a debuginfo
# package uses.
string(
    JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
    "%define _buildhost reproducible"
    "%define use_source_date_epoch_as_buildtime 1"
    "%define _binary_payload w9.gzdio"
    "%define __os_install_post find %{buildroot} -exec touch -h -d @$SOURCE_DATE_EPOCH {} +"
    "%define _build_id_links none"
    "%define debug_package %{nil}"
    "%define packager ${data_PACKAGE_MAINTAINER}"
)
