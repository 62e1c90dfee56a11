# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Read by CPack once per generator (CPACK_PROJECT_CONFIG_FILE).

include("${CMAKE_CURRENT_LIST_DIR}/../json.cmake")

# The .deb holds the Debian files of its package; the archives hold LICENSE
# at their top instead.
if(CPACK_GENERATOR STREQUAL "RPM")
  # From the RPM tree, whose libdir is the RPM distributions'.
  set(CPACK_COMPONENTS_ALL ${CPACK_DATA_RPM_COMPONENTS})
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_DATA_RPM_TREE};${CPACK_PACKAGE_NAME};ALL;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX "${CPACK_DATA_PREFIX}")
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL ${CPACK_DATA_DEB_COMPONENTS})
  set(CPACK_PACKAGING_INSTALL_PREFIX "${CPACK_DATA_PREFIX}")
  # Each package's description starts with its own synopsis; the project's
  # one-line summary would otherwise be put in front of both.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
else()
  set(CPACK_COMPONENTS_ALL ${CPACK_DATA_ARCHIVE_COMPONENTS})
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  # The installer's files go straight into the folder the user picks.
  if(NOT CPACK_GENERATOR STREQUAL "NSIS64")
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  endif()
endif()

# What the program embeds, named once it was linked (cmake/embedded.cmake):
# <tree>/embedded/components.json, one object a component.
# data_read_embedded(<file> <field> <out> [<field> <out>...]): each
# component's <field>, in their order, as the list <out>.
function(data_read_embedded file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: build the tree before cpack")
  endif()
  file(READ "${file}" components)
  set(outputs ${ARGN})
  while(outputs)
    list(POP_FRONT outputs field out)
    data_json_field(values "${components}" "${field}")
    set("${out}" "${values}" PARENT_SCOPE)
  endwhile()
endfunction()

# The static .deb declares the source of each part it embeds, as Debian
# Policy 7.8 and dpkg 1.21 have it: Built-Using the sources that a part's
# licence asks to be kept (glibc's), Static-Built-Using the rest that is
# linked statically (GCC's runtime). The static RPM provides bundled() of
# each part, and its licence covers them, as Fedora asks. The -devel RPM
# holds only the project's code, but CPack has one License for both specs,
# so the line picks by the package's name.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DATA_EMBEDDED_COMPONENTS)
  data_read_embedded("${CPACK_DATA_EMBEDDED_COMPONENTS}" source sources sourceVersion versions sourceRequired keeps)
  set(kept "")
  set(static "")
  foreach(source version keep IN ZIP_LISTS sources versions keeps)
    if(keep)
      list(APPEND kept "${source} (= ${version})")
    else()
      list(APPEND static "${source} (= ${version})")
    endif()
  endforeach()
  if(kept)
    list(JOIN kept ", " kept)
    list(APPEND CPACK_DATA_DEB_EXTRA_FIELDS "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}|Built-Using: ${kept}")
  endif()
  if(static)
    list(JOIN static ", " static)
    list(APPEND CPACK_DATA_DEB_EXTRA_FIELDS "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}|Static-Built-Using: ${static}")
  endif()
elseif(CPACK_GENERATOR STREQUAL "RPM" AND CPACK_DATA_RPM_EMBEDDED_COMPONENTS)
  data_read_embedded("${CPACK_DATA_RPM_EMBEDDED_COMPONENTS}" name names version versions licence parts)
  set(provides "")
  set(licence "${CPACK_RPM_PACKAGE_LICENSE}")
  foreach(name version part IN ZIP_LISTS names versions parts)
    list(APPEND provides "bundled(${name}) = ${version}")
    if(part MATCHES " OR ")
      set(part "(${part})")
    endif()
    string(APPEND licence " AND ${part}")
  endforeach()
  list(JOIN provides ", " CPACK_RPM_RUNTIME_PACKAGE_PROVIDES)
  set(CPACK_RPM_PACKAGE_LICENSE "%{lua:print(rpm.expand('%{name}') == '${CPACK_RPM_RUNTIME_PACKAGE_NAME}' and '${licence}' or '${CPACK_RPM_PACKAGE_LICENSE}')}")
endif()

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DATA_SOURCE_DATE_EPOCH}")
endif()
