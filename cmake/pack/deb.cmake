# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# .deb: data-report, and libdata-dev (a static build's) or libdata1 and
# libdata1-dev (a shared build's), split the Debian way, one per component
# of the install.
#
# Reads cmake/facts.cmake, data_static_runtime(), the library's SOVERSION,
# packaging/debian and packaging/descriptions, data_embedded()
# (cmake/embedded.cmake: the program's copyright and Built-Using, which
# config.cmake adds once the program is linked), data_cpack_fields()
# (packages.cmake), data_install_as() and data_gzip() (install-rules).
# Defines data_deb_package(), data_deb_development(), data_deb_copyright(),
# data_deb_file(), data_deb_files(), data_deb_control(),
# data_package_description() and CPack's DEB settings. Writes
# <tree>/debian/copyright and changelog.gz.

# data_deb_package(<out> <component>): the name of <component>'s .deb. The
# library's are named as Debian names them, after its SONAME
# (libdata.so.1: libdata1). Its development files come in two flavours,
# which install the same paths, as Debian's libcurl4-openssl-dev and
# libcurl4-gnutls-dev do, and so have two names: a static build's
# libdata-dev, the release's, with libdata.a; and a shared build's
# libdata1-dev, which adds the libdata.so link and depends on libdata1,
# and Provides libdata-dev (data_deb_control()). One name for both would be
# two different packages of one name, version and architecture, which apt
# takes for one.
function(data_deb_package out component)
  get_target_property(library data_data OUTPUT_NAME)
  set(library "${CMAKE_SHARED_LIBRARY_PREFIX}${library}")
  if(component STREQUAL "Runtime")
    set(name "${PROJECT_NAME}")
  elseif(component STREQUAL "Library")
    get_target_property(soversion data_data SOVERSION)
    set(name "${library}${soversion}")
  elseif(component STREQUAL "Development" AND data_SHARED)
    get_target_property(soversion data_data SOVERSION)
    set(name "${library}${soversion}-dev")
  elseif(component STREQUAL "Development")
    set(name "${library}-dev")
  else()
    message(FATAL_ERROR "data_deb_package: no .deb holds ${component}")
  endif()
  set("${out}" "${name}" PARENT_SCOPE)
endfunction()

# data_deb_development(<out>): the name that either flavour of the
# development files answers to, the static build's package's, which the
# shared build's Provides.
function(data_deb_development out)
  get_target_property(library data_data OUTPUT_NAME)
  set("${out}" "${CMAKE_SHARED_LIBRARY_PREFIX}${library}-dev" PARENT_SCOPE)
endfunction()

# data_deb_copyright(<out>): the path of the project's own copyright file
# of the .debs, which this module writes; the program's, which covers what
# it embeds too, is cmake/embedded.cmake's, made from it.
function(data_deb_copyright out)
  set("${out}" "${PROJECT_BINARY_DIR}/debian/copyright" PARENT_SCOPE)
endfunction()

# data_deb_file(<out> <component>): the path of <component>'s .deb.
function(data_deb_file out component)
  data_deb_package(name "${component}")
  data_package_arch(DEB arch)
  set("${out}" "${PROJECT_BINARY_DIR}/${name}_${PROJECT_VERSION}_${arch}.deb" PARENT_SCOPE)
endfunction()

# data_deb_files(<component> [FILES <out>] [SOURCES <out>]): the files that
# <component>'s .deb holds beyond the install, relative to the prefix, and
# where each comes from: its copyright, its changelog and, for the program
# and the shared library, its lintian overrides.
function(data_deb_files component)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILES;SOURCES" "")
  data_deb_package(name "${component}")
  set(doc "${CMAKE_INSTALL_DATAROOTDIR}/doc/${name}")
  set(files "${doc}/copyright" "${doc}/changelog.gz")
  # The program's copyright covers what it embeds too (cmake/embedded.cmake).
  data_embedded(EMBEDS embeds DEB_COPYRIGHT copyright)
  data_deb_copyright(base)
  if(NOT (component STREQUAL "Runtime" AND embeds))
    set(copyright "${base}")
  endif()
  set(sources "${copyright}" "${PROJECT_BINARY_DIR}/debian/changelog.gz")
  set(overrides "")
  if(component STREQUAL "Runtime")
    set(overrides data-report)
  elseif(component STREQUAL "Library")
    set(overrides library)
  endif()
  if(overrides)
    list(APPEND files "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides/${name}")
    list(APPEND sources "${PROJECT_SOURCE_DIR}/packaging/debian/${overrides}.lintian-overrides")
  endif()
  data_set_outputs(FILES files SOURCES sources)
endfunction()

# data_deb_control(<out> <component>): the control fields of <component>'s
# .deb that the project decides, each "<Field>: <value>"; the package
# checks hold the built .deb to them. The description is
# data_package_description()'s, and dpkg-deb adds Installed-Size.
function(data_deb_control out component)
  data_deb_package(name "${component}")
  data_package_arch(DEB arch)
  set(fields
      "Package: ${name}"
      "Version: ${PROJECT_VERSION}"
      "Architecture: ${arch}"
      "Maintainer: ${data_PACKAGE_MAINTAINER}"
      "Priority: optional"
  )
  if(NOT data_HOMEPAGE STREQUAL "")
    list(APPEND fields "Homepage: ${data_HOMEPAGE}")
  endif()
  # The program serves any architecture's programs; the library packages
  # install beside another architecture's, in their multiarch libdir.
  if(component STREQUAL "Runtime")
    list(APPEND fields "Section: utils" "Multi-Arch: foreign")
  elseif(component STREQUAL "Library")
    list(APPEND fields "Section: libs" "Multi-Arch: same")
  else()
    list(APPEND fields "Section: libdevel" "Multi-Arch: same")
    # Tied to the shared library of its exact version, and in place of the
    # static flavour: dpkg and apt hold a Conflicts both ways, so the two
    # are never installed together, and either replaces the other.
    if(data_SHARED)
      data_deb_package(library Library)
      data_deb_development(development)
      list(
          APPEND fields
          "Depends: ${library} (= ${PROJECT_VERSION})"
          "Provides: ${development} (= ${PROJECT_VERSION})"
          "Conflicts: ${development}"
          "Replaces: ${development}"
      )
    endif()
  endif()
  set("${out}" "${fields}" PARENT_SCOPE)
endfunction()

# data_package_description(<out> <component> <development>): the
# description of <component>'s package in Debian's form: a synopsis, then
# the text, "." for an empty line, from packaging/descriptions;
# <development> is the name of the development package, which the
# program's description names. The RPMs take it too (rpm.cmake).
function(data_package_description out component development)
  set(texts "${PROJECT_SOURCE_DIR}/packaging/descriptions")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${texts}/class.txt" "${texts}/${component}.txt.in")
  file(READ "${texts}/class.txt" class)
  set(libraries "Programs link the static\nlibrary libdata.a.")
  if(data_SHARED)
    data_deb_package(library Library)
    set(libraries "Programs link the shared\nlibrary in ${library}, or the static library libdata.a.")
  endif()
  string(STRIP "${class}" class)
  file(READ "${texts}/${component}.txt.in" text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REGEX REPLACE "\n$" "" text "${text}")
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()

# debian/copyright's machine-readable form, with LICENSE's terms as the
# Expat licence paragraph: one leading blank per line, "." for an empty one.
block()
  file(READ LICENSE licence)
  string(REGEX REPLACE "^.*\n(Permission )" "\\1" licence "${licence}")
  string(STRIP "${licence}" licence)
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " data_LICENSE_PARAGRAPH " ${licence}")
  data_copyright(COPYRIGHT data_COPYRIGHT)
  data_deb_copyright(copyright)
  configure_file(packaging/debian/copyright.in "${copyright}" @ONLY)
endblock()
data_gzip("${PROJECT_SOURCE_DIR}/packaging/debian/changelog" "${PROJECT_BINARY_DIR}/debian/changelog.gz")

list(APPEND CPACK_GENERATOR DEB)
data_package_arch(DEB CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DATA_DEB_COMPONENTS "")
set(CPACK_DATA_DEB_EXTRA_FIELDS "")
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
foreach(component IN LISTS data_COMPONENTS)
  # The program's description names what either flavour answers to: its
  # package is the same file in a static and a shared build.
  if(component STREQUAL "Runtime")
    data_deb_development(development)
  else()
    data_deb_package(development Development)
  endif()
  data_deb_package(name "${component}")
  data_deb_files("${component}" FILES files SOURCES sources)
  data_install_as("data_${component}Debian" FILES ${files} SOURCES ${sources})
  list(APPEND CPACK_DATA_DEB_COMPONENTS "data_${component}" "data_${component}Debian")
  string(TOUPPER "${component}" upper)
  set(CPACK_COMPONENT_DATA_${upper}_GROUP "${upper}")
  set(CPACK_COMPONENT_DATA_${upper}DEBIAN_GROUP "${upper}")
  set(CPACK_DEBIAN_${upper}_FILE_NAME DEB-DEFAULT)
  data_package_description(CPACK_DEBIAN_${upper}_DESCRIPTION "${component}" "${development}")
  # Each field where CPack takes it: the same for every package, CPack's
  # for all of them. CPack 3.25 has no variable for Multi-Arch:
  # normalize.cmake writes such a field, from CPACK_DATA_DEB_EXTRA_FIELDS,
  # into the package as it packs it again.
  data_deb_control(fields "${component}")
  data_cpack_fields(
      DEBIAN "${component}" FIELDS ${fields}
      EACH Package Architecture Priority Section Depends Provides Conflicts Replaces ALL Version Maintainer Homepage KEYS Package=NAME
      VARIABLES variables VALUES values OTHERS others
  )
  foreach(variable value IN ZIP_LISTS variables values)
    set("${variable}" "${value}")
  endforeach()
  list(TRANSFORM others PREPEND "${name}|")
  list(APPEND CPACK_DATA_DEB_EXTRA_FIELDS ${others})
endforeach()

# The shared library: a shlibs file, from its SONAME, that makes programs
# depend on this version or later; and the libraries it needs, from
# dpkg-shlibdeps.
if(data_SHARED)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  # libc's ldconfig trigger, in place of the ldconfig calls CPack writes
  # (normalize.cmake drops those).
  configure_file(packaging/debian/library.triggers debian/library/triggers COPYONLY)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/library/triggers")
endif()

# A static program needs nothing at run time; a shared one names its libraries.
data_static_runtime(static_runtime)
if(NOT static_runtime)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
