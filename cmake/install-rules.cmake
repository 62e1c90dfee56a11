# The header goes into a folder of its own, so that it cannot collide with
# another package's Data.h; callers still write #include "Data.h".
if(PROJECT_IS_TOP_LEVEL)
  set(
      CMAKE_INSTALL_INCLUDEDIR "include/data"
      CACHE STRING "Where the header of data is installed"
  )
  set_property(CACHE CMAKE_INSTALL_INCLUDEDIR PROPERTY TYPE PATH)
endif()

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package data)

install(
    FILES include/Data.h
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
    COMPONENT data_Development
)

install(
    TARGETS data_data
    EXPORT dataTargets
    RUNTIME COMPONENT data_Runtime
    LIBRARY COMPONENT data_Runtime NAMELINK_COMPONENT data_Development
    ARCHIVE COMPONENT data_Development
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
)

install(
    TARGETS data-report
    RUNTIME COMPONENT data_Runtime
)

write_basic_package_version_file(
    "${package}ConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion
)

set(
    data_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/${package}"
    CACHE STRING "CMake package config location relative to the install prefix"
)
set_property(CACHE data_INSTALL_CMAKEDIR PROPERTY TYPE PATH)
mark_as_advanced(data_INSTALL_CMAKEDIR)

install(
    FILES cmake/install-config.cmake
    DESTINATION "${data_INSTALL_CMAKEDIR}"
    RENAME "${package}Config.cmake"
    COMPONENT data_Development
)

install(
    FILES "${PROJECT_BINARY_DIR}/${package}ConfigVersion.cmake"
    DESTINATION "${data_INSTALL_CMAKEDIR}"
    COMPONENT data_Development
)

install(
    EXPORT dataTargets
    NAMESPACE data::
    DESTINATION "${data_INSTALL_CMAKEDIR}"
    COMPONENT data_Development
)

if(PROJECT_IS_TOP_LEVEL)
  include(cmake/packaging.cmake)
endif()
