# The Windows installer, <data_ARCHIVE_NAME>.exe beside the .zip: CPack's
# NSIS64 generator with makensis (Debian's nsis), from the template in
# packaging/windows, which CPACK_MODULE_PATH puts before CPack's own (see
# BUILDING.md). Included by cmake/packaging.cmake before CPack.
#
# Reads PROJECT_NAME, PROJECT_VERSION, data_ARCHIVE_NAME, data_HOMEPAGE,
# data_SHARED, data_RUNTIME_FILES and data_ARCHIVE_ONLY_FILES. Defines
# data_INSTALLER, the installer's path in a tree that makes one (makensis
# permitting; unset elsewhere), data_INSTALLER_FILES, what a plain install
# holds, data_MAKENSIS (cached), and the CPACK_NSIS_*, CPACK_COMPONENT_*
# and CPACK_DATA_NSIS_* settings; adds NSIS64 to CPACK_GENERATOR.

# One installer, from the static build that is released: a DLL build's
# program is the same, and its data.dll is for developers, whom its .zip
# serves.
if(NOT WIN32 OR data_SHARED)
  return()
endif()
set(data_INSTALLER "${PROJECT_BINARY_DIR}/${data_ARCHIVE_NAME}.exe")
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# Relative to the install's folder; /DEVELOPMENT adds data_DEVELOPMENT_FILES.
set(data_INSTALLER_FILES ${data_RUNTIME_FILES} ${data_ARCHIVE_ONLY_FILES} "${CPACK_NSIS_UNINSTALL_NAME}.exe")
find_program(data_MAKENSIS makensis)
mark_as_advanced(data_MAKENSIS)
if(NOT data_MAKENSIS)
  include("${CMAKE_CURRENT_LIST_DIR}/prerequisites.cmake")
  data_install_hint(hint windows)
  message(STATUS "No installer: makensis not found (install: ${hint})")
  return()
endif()

list(APPEND CPACK_GENERATOR NSIS64)
set(CPACK_NSIS_EXECUTABLE "${data_MAKENSIS}")
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/windows")
# Per user, in %LOCALAPPDATA%\Programs\data-report, under one key whatever
# the version, so that a newer one installs over it.
# Backslashes doubled for CPackConfig.cmake, which holds the value quoted.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${PROJECT_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${PROJECT_NAME}")
set(CPACK_NSIS_PACKAGE_NAME "${PROJECT_NAME} ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "${PROJECT_NAME}")
set(CPACK_NSIS_URL_INFO_ABOUT "${data_HOMEPAGE}")

# The program, with LICENSE and README.txt, always; the development files
# when chosen on the components page, or with /DEVELOPMENT on the command line.
set(CPACK_COMPONENT_DATA_RUNTIME_DISPLAY_NAME "data-report")
set(CPACK_COMPONENT_DATA_RUNTIME_REQUIRED ON)
set(CPACK_COMPONENT_DATA_ARCHIVE_HIDDEN ON)
set(CPACK_COMPONENT_DATA_ARCHIVE_REQUIRED ON)
set(CPACK_COMPONENT_DATA_DEVELOPMENT_DISPLAY_NAME "Development files")
set(
    CPACK_COMPONENT_DATA_DEVELOPMENT_DESCRIPTION
    "Data.h, libdata.a, the CMake package and data.pc, for MinGW-w64 programs that use the Data class"
)
set(CPACK_COMPONENT_DATA_DEVELOPMENT_DISABLED ON)
set(CPACK_DATA_NSIS_OPTIONAL_COMPONENT data_Development)
set(CPACK_DATA_NSIS_OPTION DEVELOPMENT)
