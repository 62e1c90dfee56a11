# Read by CPack once per generator (CPACK_PROJECT_CONFIG_FILE).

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

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DATA_SOURCE_DATE_EPOCH}")
endif()
