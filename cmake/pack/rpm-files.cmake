# What only the RPMs hold, installed by both the main tree and the RPM tree
# (cmake/pack/rpm.cmake): each package's licence, in the folder that
# rpm's %license uses, as components data_RuntimeRpm and data_DevelopmentRpm
# that a plain install leaves out.
#
# Reads the install rules' GNUInstallDirs. Defines data_rpm_package() and
# data_rpm_files().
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

# data_rpm_files(<out> <component>): the files that <component>'s RPM holds
# beyond the install, relative to the prefix.
function(data_rpm_files out component)
  data_rpm_package(package "${component}")
  set("${out}" "${CMAKE_INSTALL_DATAROOTDIR}/licenses/${package}/LICENSE" PARENT_SCOPE)
endfunction()

foreach(component IN ITEMS Runtime Development)
  data_rpm_files(licence "${component}")
  cmake_path(GET licence PARENT_PATH licence_dir)
  install(
      FILES "${PROJECT_SOURCE_DIR}/LICENSE"
      DESTINATION "${licence_dir}"
      COMPONENT "data_${component}Rpm"
      EXCLUDE_FROM_ALL
  )
endforeach()
